/*
 * Writes the vector records as bracketed text, formatting each float through the same shared
 * helper.
 */
#include "foundation/SerializableVector.h"

#include "foundation/UtilsFormat.h"

namespace HalvernTools {

using Utils::detail::DefaultNumberText;

std::string SerializableVector2::ToString() const {
    return "[" + DefaultNumberText(x) + ", " + DefaultNumberText(y) + "]";
}

std::string SerializableVector3::ToString() const {
    // A zero z is still written, keeping three entries.
    return "[" + DefaultNumberText(x) + ", " + DefaultNumberText(y) + ", " + DefaultNumberText(z) + "]";
}

}  // namespace HalvernTools
