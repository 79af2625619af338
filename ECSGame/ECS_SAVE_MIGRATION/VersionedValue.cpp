/*
 * Builds the exception for a failed Get, naming what the value really holds.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/VersionedValue.h"

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration {

void VersionedValue::ThrowWrongType() const {
    std::string kind;
    if (IsPrimitive()) {
        // The cast holds only while Storage's first eight alternatives keep PrimitiveKind order;
        // reordering either would name the wrong type.
        kind = WorldMetaDataUtils::TypeTag(static_cast<PrimitiveKind>(data.index()));
    } else if (const auto* held = std::get_if<EnumNumber>(&data)) {
        kind = held->type != nullptr ? held->type->fullName : "enumeration value";
    } else {
        const auto& boxed = std::get<Engine::BoxedValue>(data);
        // An empty box is reported as such, without asking it for a type.
        kind = boxed.HasValue() ? boxed.type().fullName : "empty box";
    }
    throw InvalidCastError("VersionedValue: holds a " + kind + ", not the type asked for");
}

}  // namespace HalvernTools::ECSGame::DataMigration
