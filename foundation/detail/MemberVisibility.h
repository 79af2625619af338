#pragma once

// Which members declared up a class's base chain the reflection helpers see, shared by the member
// lookups and the method calls.

#include "engine/reflect/TypeInfo.h"

namespace HalvernTools::ReflectionUtils::detail {

// Whether a member declared at depth (0: the type itself) is among the instance members.
[[nodiscard]] inline bool SeenAsInstanceMember(Engine::Visibility visibility, int depth) {
    return depth == 0 || visibility != Engine::Visibility::Private;
}

// Whether a static member declared at depth is among the static members.
[[nodiscard]] inline bool SeenAsStaticMember(Engine::Visibility visibility, int depth) {
    return depth == 0 || visibility == Engine::Visibility::Public || visibility == Engine::Visibility::Protected;
}

}  // namespace HalvernTools::ReflectionUtils::detail
