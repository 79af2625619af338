/*
 * Runs the theme setters against the set index they share through ThemeSet, and checks what ends
 * up on the component or render setting each one writes to. A setter applies ThemeSet::activeSet
 * when it starts, which takes a frame step, and afterwards follows the indices announced through
 * ThemeSetChanged. The first test drives seven kinds through one table of build and read-back
 * functions; the others cover targets assigned by hand and targets that are absent. Both the
 * active set and the event are static, so they outlive any single setter and each test sets the
 * index it depends on.
 */
#include "kit/scene/ThemeSetter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "kit/scene/CameraThemeSetter.h"
#include "kit/scene/FogColorThemeSetter.h"
#include "kit/scene/ImageThemeSetter.h"
#include "kit/scene/MaterialThemeSetter.h"
#include "kit/scene/ParticlesStartColorThemeSetter.h"
#include "kit/scene/SkyBoxThemeSetter.h"
#include "kit/scene/SpriteThemeSetter.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using HcUtils::ThemeSet;
using HcUtils::ThemeSetter;

// Gives the position of the first equal entry, or -1 when the target shows something outside the
// list, so a wrong value fails as a readable index. With handles the comparison goes by the object
// they point to, which is why a freshly built list can be searched.
template <class T, class V>
int IndexOf(const std::vector<T>& list, const V& value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) return static_cast<int>(i);
    }
    return -1;
}

// Three entries of every kind a setter holds.
class ThemeSetterTest : public KitSceneTests::KitSceneTest {
protected:
    ThemeSetterTest() {
        for (const char* name : {"Day", "Dusk", "Night"}) {
            sprites.push_back(std::make_unique<Engine::Sprite>(name, Engine::Vector2(8, 8)));
            materials.push_back(std::make_unique<Engine::Material>());
            materials.back()->SetName(name);
        }
    }
    // The handles only refer to the sprites; the fixture's unique_ptrs own them. Each call builds
    // a new list in the same order, so index i means the same sprite for the setter and for the
    // check.
    [[nodiscard]] std::vector<Engine::Handle<Engine::Sprite>> Sprites() const {
        std::vector<Engine::Handle<Engine::Sprite>> handles;
        for (const auto& sprite : sprites) handles.emplace_back(sprite.get());
        return handles;
    }
    [[nodiscard]] std::vector<Engine::Handle<Engine::Material>> Materials() const {
        std::vector<Engine::Handle<Engine::Material>> handles;
        for (const auto& material : materials) handles.emplace_back(material.get());
        return handles;
    }

    // Entries must differ from one another, since IndexOf reports the first match and a repeated
    // colour would hide a wrong choice.
    const std::vector<Color> colors = {Color::red, Color::green, Color::blue};
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::vector<std::unique_ptr<Engine::Material>> materials;
};

// One setter kind: how to build it on an object with its target, and which entry the target shows
// (-1: none of them).
struct SetterKind {
    const char* name;
    // Must run before shown: it adds the target component and stores its address in the variable
    // that shown reads.
    std::function<ThemeSetter&(GameObject&)> make;
    std::function<int()> shown;
    // True when an index outside the list is brought to the nearest entry without a warning; false
    // when the target keeps what it shows and the setter warns.
    bool clamps = false;
};

// Faults caught: a setter not applying the set at start or on announcements, an index past its list
// read out of bounds (or applied), one warning per announcement instead of one per setter, the
// particle setter not clamping.
TEST_F(ThemeSetterTest, EachSetterShowsTheEntryOfTheAnnouncedSet) {
    // The lambdas below capture these by reference, so each is null until its kind's make has run
    // and dangles once that kind's object is destroyed at the end of its turn.
    Engine::Camera* camera = nullptr;
    Engine::Image* image = nullptr;
    Engine::MeshRenderer* mesh = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    const std::vector<SetterKind> kinds = {
        {"camera",
         [&](GameObject& object) -> ThemeSetter& {
             camera = &object.AddComponent<Engine::Camera>();
             auto& setter = object.AddComponent<HcUtils::CameraThemeSetter>();
             setter.colors = colors;
             return setter;
         },
         [&] { return IndexOf(colors, camera->backgroundColor); }},
        {"fog",
         [&](GameObject& object) -> ThemeSetter& {
             auto& setter = object.AddComponent<HcUtils::FogColorThemeSetter>();
             setter.colors = colors;
             return setter;
         },
         [&] { return IndexOf(colors, Engine::RenderSettings::fogColor()); }},
        {"image",
         [&](GameObject& object) -> ThemeSetter& {
             image = &object.AddComponent<Engine::Image>();
             auto& setter = object.AddComponent<HcUtils::ImageThemeSetter>();
             setter.sprites = Sprites();
             return setter;
         },
         [&] { return IndexOf(Sprites(), image->sprite); }},
        {"material",
         [&](GameObject& object) -> ThemeSetter& {
             mesh = &object.AddComponent<Engine::MeshRenderer>();
             auto& setter = object.AddComponent<HcUtils::MaterialThemeSetter>();
             setter.materials = Materials();
             return setter;
         },
         [&] { return IndexOf(Materials(), mesh->sharedMaterial); }},
        {"particles",
         [&](GameObject& object) -> ThemeSetter& {
             particles = &object.AddComponent<Engine::ParticleSystem>();
             object.AddComponent<Engine::ParticleSystemRenderer>();
             auto& setter = object.AddComponent<HcUtils::ParticlesStartColorThemeSetter>();
             setter.colors = colors;
             return setter;
         },
         [&] { return IndexOf(colors, particles->startColor); }, true},
        {"sky",
         [&](GameObject& object) -> ThemeSetter& {
             auto& setter = object.AddComponent<HcUtils::SkyBoxThemeSetter>();
             setter.skyboxes = Materials();
             return setter;
         },
         [&] { return IndexOf(Materials(), Engine::Handle<Engine::Material>(Engine::RenderSettings::skybox())); }},
        {"sprite",
         [&](GameObject& object) -> ThemeSetter& {
             spriteRenderer = &object.AddComponent<Engine::SpriteRenderer>();
             auto& setter = object.AddComponent<HcUtils::SpriteThemeSetter>();
             setter.sprites = Sprites();
             return setter;
         },
         [&] { return IndexOf(Sprites(), spriteRenderer->sprite); }},
    };
    for (const SetterKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The previous kind leaves the static index at 2, so it is set again before the new setter
        // starts. Using 1 rather than 0 also tells an applied set from a setter that just takes
        // its first entry.
        ThemeSet::activeSet = 1;
        GameObject& object = GameObject::Create(kind.name);
        ThemeSetter& setter = kind.make(object);
        engine.StepFrame();
        EXPECT_EQ(kind.shown(), 1) << "the active set at start";

        // Opened after the start and anew for each kind, so the count below covers only this
        // setter's response to the announcements.
        TestSupport::LogCapture log;
        struct Step {
            int announced;
            int shown;
            int shownClamped;
        };
        // Index 4 lies past the three entries: a plain setter still shows 0 from the step before,
        // while a clamping one moves to 2. Index -1 then leaves the plain one at 0 and brings the
        // clamping one back to 0. The last step shows that a valid index still works after the bad
        // ones.
        for (const Step step : {Step{2, 2, 2}, Step{0, 0, 0}, Step{4, 0, 2}, Step{-1, 0, 0}, Step{1, 1, 1}}) {
            SCOPED_TRACE(step.announced);
            ThemeSet::ThemeSetChanged.Invoke(step.announced);
            EXPECT_EQ(kind.shown(), kind.clamps ? step.shownClamped : step.shown);
        }
        // Both 4 and -1 have no entry, yet a plain setter warns just once, for the first of them.
        EXPECT_EQ(log.Warnings().size(), kind.clamps ? 0u : 1u);
        if (!kind.clamps) {
            EXPECT_TRUE(log.Contains("no entry 4 among the 3"));
        }

        // Assigning the index announces nothing, so the target can only change because UpdateView
        // reads the active set itself.
        ThemeSet::activeSet = 2;
        setter.UpdateView();
        EXPECT_EQ(kind.shown(), 2);
        // Removed at once rather than at a later frame, so that this setter no longer listens when
        // the next kind's announcements are made.
        engine.runtime().DestroyImmediate(&object);
    }
}

// Faults caught: a target given in the scene replaced by the one on the setter's own object, or
// the camera setter not taking its own camera.
TEST_F(ThemeSetterTest, TargetsGivenInTheSceneWinOverTheOwnObjectsExceptTheCamera) {
    GameObject& own = GameObject::Create("Own");
    GameObject& other = GameObject::Create("Other");
    // Kept inactive until the targets and lists are assigned, so the setters wake with the scene's
    // values already in place, as they would after loading.
    own.SetActive(false);
    Engine::SpriteRenderer& ownSprite = own.AddComponent<Engine::SpriteRenderer>();
    Engine::SpriteRenderer& otherSprite = other.AddComponent<Engine::SpriteRenderer>();
    Engine::MeshRenderer& ownMesh = own.AddComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer& otherMesh = other.AddComponent<Engine::MeshRenderer>();
    Engine::Camera& ownCamera = own.AddComponent<Engine::Camera>();
    Engine::Camera& otherCamera = other.AddComponent<Engine::Camera>();
    // Taken before anything runs, to show later that the camera assigned by hand was never written
    // to.
    const Color untouched = otherCamera.backgroundColor;

    auto& spriteSetter = own.AddComponent<HcUtils::SpriteThemeSetter>();
    spriteSetter.sprite = &otherSprite;
    spriteSetter.sprites = Sprites();
    auto& materialSetter = own.AddComponent<HcUtils::MaterialThemeSetter>();
    materialSetter.renderer = &otherMesh;
    materialSetter.materials = Materials();
    auto& cameraSetter = own.AddComponent<HcUtils::CameraThemeSetter>();
    cameraSetter.camera = &otherCamera;
    cameraSetter.colors = colors;
    ThemeSet::activeSet = 2;
    own.SetActive(true);
    engine.StepFrame();

    EXPECT_EQ(otherSprite.sprite.Get(), sprites[2].get());
    // An empty sprite here proves that the setter wrote to the given target alone, not to both
    // renderers.
    EXPECT_FALSE(ownSprite.sprite);
    EXPECT_EQ(otherMesh.sharedMaterial.Get(), materials[2].get());
    EXPECT_FALSE(ownMesh.sharedMaterial);
    // Blue is entry 2 of the colours. The camera setter replaces the assigned camera with the one
    // on its own object, unlike the two setters above.
    EXPECT_EQ(ownCamera.backgroundColor, Color::blue);
    EXPECT_EQ(otherCamera.backgroundColor, untouched);
}

// Fault caught: a setter without its target failing on every announcement.
TEST_F(ThemeSetterTest, SettersWithoutATargetDoNothing) {
    TestSupport::LogCapture log;
    GameObject& bare = GameObject::Create("Bare");
    // The object has no camera, image or renderer for these setters to find. The fog and sky
    // setters are not among them because they write to the global render settings and need no
    // target component.
    bare.AddComponent<HcUtils::CameraThemeSetter>().colors = colors;
    bare.AddComponent<HcUtils::ImageThemeSetter>().sprites = Sprites();
    bare.AddComponent<HcUtils::MaterialThemeSetter>().materials = Materials();
    bare.AddComponent<HcUtils::SpriteThemeSetter>().sprites = Sprites();
    bare.AddComponent<HcUtils::ParticlesStartColorThemeSetter>().colors = colors;
    engine.StepFrame();
    // Index 7 is past the lists as well, so a plain setter with a target would warn here. The
    // empty log therefore shows that a setter lacking its target stays silent even for an index
    // without an entry.
    ThemeSet::ThemeSetChanged.Invoke(7);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
