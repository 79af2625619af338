/*
 * Words the failure of a count that ReadCount has refused and throws it as
 * Engine::MalformedDataError.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"

#include <string>

namespace HalvernTools::ECSGame::DataMigration::detail {

void ThrowBadCount(std::int32_t count, std::size_t at, std::size_t left, const char* what) {
    // Tested first, as a negative count is wrong whatever bytes remain; otherwise the count was
    // too large for them.
    if (count < 0) {
        throw Engine::MalformedDataError("save file: negative count " + std::to_string(count) + " of " + what +
                                         " at byte " + std::to_string(at));
    }
    throw Engine::MalformedDataError("save file: " + std::to_string(count) + " " + what + " at byte " +
                                     std::to_string(at) + " cannot fit in the " + std::to_string(left) + " bytes left");
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
