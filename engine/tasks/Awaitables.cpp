/*
 * Holds the non-template parts of the condition wait; a condition that is already true never
 * suspends the routine.
 */
#include "engine/tasks/Awaitables.h"

#include "engine/base/Errors.h"

namespace Engine {

namespace detail {

bool ConditionWait::await_ready() const { return condition(); }

}  // namespace detail

detail::ConditionWait WaitUntil(std::function<bool()> condition) {
    if (!condition) throw EngineError("WaitUntil: the condition is empty");
    return detail::ConditionWait(std::move(condition));
}

}  // namespace Engine
