/*
 * Checks how a Handle behaves once its target is gone: it reads as null instead of dangling, even
 * after the target's slot is taken again. Conversions between component types are covered too.
 */
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Handle;

class Marker final : public Engine::Component {};

TEST(Handle, NullAndDeadHandlesReadAsAbsent) {
    Handle<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW((void)*empty, Engine::DeadHandleError);

    TestSupport::EngineFixture engine;
    GameObject& object = GameObject::Create("a");
    Handle<GameObject> handle(&object);
    Handle<Marker> component(&object.AddComponent<Marker>());
    // Only the object is named here, yet its components die with it, so the Marker handle must go
    // dead as well.
    engine.runtime().DestroyImmediate(&object);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    // A dead handle equals one that was never set.
    EXPECT_TRUE(handle == empty);
}

TEST(Handle, ReusedSlotDoesNotReviveAnOldHandle) {
    TestSupport::EngineFixture engine;
    Handle<GameObject> old(&GameObject::Create("first"));
    engine.runtime().DestroyImmediate(old.Get());
    // The freed slot is reused by the next object; the old generation must not match it.
    GameObject& second = GameObject::Create("second");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_TRUE(Engine::Object::IsAlive(&second));
}

TEST(Handle, ConvertsToBaseAndCastsBack) {
    TestSupport::EngineFixture engine;
    Marker& marker = GameObject::Create("a").AddComponent<Marker>();
    Handle<Engine::Component> base = Handle<Marker>(&marker);
    EXPECT_EQ(base.As<Marker>().Get(), &marker);
    // A cast to a type the component does not have gives an empty handle; it does not throw.
    EXPECT_EQ(base.As<Engine::Transform>().Get(), nullptr);
}

}  // namespace
