#include "engine/runtime/EngineTypes.h"

#include <cstddef>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/AssetsTypes.h"
#include "engine/base/Errors.h"
#include "engine/core/CoreTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/rig/RigTypes.h"
#include "engine/ui/UiTypes.h"

namespace {

struct FacilityList {
    const char* facility;
    void (*list)(Engine::TypeRegistry&);
};

// Every facility's list in the facilities' order, render's last.
const FacilityList lists[] = {
    {"core", Engine::RegisterEngineCoreTypes},         {"physics", Engine::RegisterEnginePhysicsTypes},
    {"assets", Engine::RegisterEngineAssetsTypes},     {"animation", Engine::RegisterEngineAnimationTypes},
    {"graphics", Engine::RegisterEngineGraphicsTypes}, {"ui", Engine::RegisterEngineUiTypes},
    {"rig", Engine::RegisterEngineRigTypes},           {"render", Engine::RegisterEngineRenderTypes}};

// Fault caught: a list that does nothing when it runs again, which hides a program that runs it
// twice (its second caller then depends on an order nobody wrote down).
TEST(EngineTypes, EachFacilitysListRefusesToRunAgain) {
    for (const FacilityList& row : lists) {
        SCOPED_TRACE(row.facility);
        Engine::TypeRegistry registry;
        Engine::RegisterEngineTypes(registry);
        Engine::RegisterEngineRenderTypes(registry);
        try {
            row.list(registry);
            ADD_FAILURE() << "the second run went through";
        } catch (const Engine::EngineError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("is registered twice"));
        }
    }
}

// Fault caught: a facility registering a type whose base or field type only a facility after it
// registers, so its list works only inside the whole engine's.
TEST(EngineTypes, EachFacilitysListNeedsOnlyTheListsBeforeIt) {
    for (std::size_t last = 0; last < std::size(lists); ++last) {
        SCOPED_TRACE(lists[last].facility);
        Engine::TypeRegistry registry;
        for (std::size_t i = 0; i <= last; ++i) lists[i].list(registry);
        EXPECT_NO_THROW(registry.Finalize());
    }
}

}  // namespace
