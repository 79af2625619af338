/*
 * Describes the kit's scene components, the skin-link interfaces and the Process value to the
 * engine's type registry in one pass. Each entry ties a C++ type to its base and a "HcUtils."
 * name, then lists the members that the registry is to know. Runtime state such as a setter's
 * subscription or the particle setter's buffer is not listed. The whole pass runs inside one group
 * scope.
 */
#include "kit/scene/KitSceneTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "kit/scene/AdButtonBlocker.h"
#include "kit/scene/BillboardCameraAligned.h"
#include "kit/scene/CameraSelector.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/CameraThemeSetter.h"
#include "kit/scene/CharacterSkinSetter.h"
#include "kit/scene/FogColorThemeSetter.h"
#include "kit/scene/FogDisabler.h"
#include "kit/scene/ISkinController.h"
#include "kit/scene/ISkinSettable.h"
#include "kit/scene/ImageThemeSetter.h"
#include "kit/scene/MaterialThemeSetter.h"
#include "kit/scene/ObjectSelector.h"
#include "kit/scene/ParticlesStartColorThemeSetter.h"
#include "kit/scene/Process.h"
#include "kit/scene/SimpleRagdoll.h"
#include "kit/scene/SkyBoxThemeSetter.h"
#include "kit/scene/SpriteThemeSetter.h"
#include "kit/scene/ThemeSet.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

void RegisterKitSceneTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    using Engine::Component;

    // Cameras. The switch's lists are gathered when it is created, so scenes do not hold them.
    registry.Class<CameraSwitch, Component>("HcUtils.CameraSwitch")
        .Field(HT_MEMBER(CameraSwitch, cameras), false)
        .Field(HT_MEMBER(CameraSwitch, brain), false);
    // Unlike the switch's lists, these are registered without the false argument, so they belong
    // to the scene's data.
    registry.Class<CameraSelector, Component>("HcUtils.CameraSelector")
        .Field(HT_MEMBER(CameraSelector, cameras))
        .Field(HT_MEMBER(CameraSelector, transforms))
        .Field(HT_MEMBER(CameraSelector, cameraParent))
        .Field(HT_MEMBER(CameraSelector, cinematicTransform))
        .Field(HT_MEMBER(CameraSelector, targetTransform))
        .Field(HT_MEMBER(CameraSelector, cinematic))
        .Field(HT_MEMBER(CameraSelector, lastCameraIndex));
    registry.Class<BillboardCameraAligned, Component>("HcUtils.BillboardCameraAligned");

    // Theme sets and their setters.
    registry.Class<ThemeSet, Component>("HcUtils.ThemeSet")
        .Field(HT_MEMBER(ThemeSet, startSet))
        .Field(HT_MEMBER(ThemeSet, setsCount));
    // Abstract, since SetTheme is pure virtual; it is registered ahead of the setters below, which
    // name it as their base.
    registry.Class<ThemeSetter, Component>("HcUtils.ThemeSetter");
    registry.Class<CameraThemeSetter, ThemeSetter>("HcUtils.CameraThemeSetter")
        .Field(HT_MEMBER(CameraThemeSetter, camera))
        .Field(HT_MEMBER(CameraThemeSetter, colors));
    registry.Class<FogColorThemeSetter, ThemeSetter>("HcUtils.FogColorThemeSetter")
        .Field(HT_MEMBER(FogColorThemeSetter, colors));
    // An image left empty here is filled by Init from the setter's own object; sprites is indexed
    // by theme, so its order matters.
    registry.Class<ImageThemeSetter, ThemeSetter>("HcUtils.ImageThemeSetter")
        .Field(HT_MEMBER(ImageThemeSetter, image))
        .Field(HT_MEMBER(ImageThemeSetter, sprites));
    registry.Class<MaterialThemeSetter, ThemeSetter>("HcUtils.MaterialThemeSetter")
        .Field(HT_MEMBER(MaterialThemeSetter, renderer))
        .Field(HT_MEMBER(MaterialThemeSetter, materials));
    // Init looks up the renderer anew and, when it finds one, the particle system too, so colors
    // is the field whose scene value counts.
    registry.Class<ParticlesStartColorThemeSetter, ThemeSetter>("HcUtils.ParticlesStartColorThemeSetter")
        .Field(HT_MEMBER(ParticlesStartColorThemeSetter, renderer))
        .Field(HT_MEMBER(ParticlesStartColorThemeSetter, particles))
        .Field(HT_MEMBER(ParticlesStartColorThemeSetter, colors));
    // There is no target field, because the setter writes the global render settings.
    registry.Class<SkyBoxThemeSetter, ThemeSetter>("HcUtils.SkyBoxThemeSetter")
        .Field(HT_MEMBER(SkyBoxThemeSetter, skyboxes));
    registry.Class<SpriteThemeSetter, ThemeSetter>("HcUtils.SpriteThemeSetter")
        .Field(HT_MEMBER(SpriteThemeSetter, sprite))
        .Field(HT_MEMBER(SpriteThemeSetter, sprites));

    registry.Class<FogDisabler, Component>("HcUtils.FogDisabler").Field(HT_MEMBER(FogDisabler, previousFogState));
    registry.Class<AdButtonBlocker, Component>("HcUtils.AdButtonBlocker")
        .Field(HT_MEMBER(AdButtonBlocker, notAvailableParent))
        .Field(HT_MEMBER(AdButtonBlocker, canvasGroup));

    // The skin link.
    registry.Interface<ISkinController>("HcUtils.ISkinController");
    // Registered as an interface: it has one pure virtual method and no fields.
    registry.Interface<ISkinSettable>("HcUtils.ISkinSettable");
    registry.Class<CharacterSkinSetter, Component>("HcUtils.CharacterSkinSetter")
        .Field(HT_MEMBER(CharacterSkinSetter, skin));

    // Awake overwrites index with the position of the object shown, so the scene's value is only
    // the starting choice.
    registry.Class<ObjectSelector, Component>("HcUtils.ObjectSelector")
        .Field(HT_MEMBER(ObjectSelector, index))
        .Field(HT_MEMBER(ObjectSelector, objects));
    // Set fills rigidbodies, colliders and baseBarts, and Activate reads them later. Entry i of
    // baseBarts belongs to entry i of rigidbodies, so the two lists must keep the same order and
    // length.
    registry.Class<SimpleRagdoll, Component>("HcUtils.SimpleRagdoll")
        .Field(HT_MEMBER(SimpleRagdoll, rigidbodies))
        .Field(HT_MEMBER(SimpleRagdoll, colliders))
        .Field(HT_MEMBER(SimpleRagdoll, hips))
        .Field(HT_MEMBER(SimpleRagdoll, baseTransform))
        .Field(HT_MEMBER(SimpleRagdoll, baseBarts))
        .Field(HT_MEMBER(SimpleRagdoll, Active));
    // A plain value without a component base, hence Struct; all three of its members are listed,
    // so a timer's running state is covered too.
    registry.Struct<Process>("HcUtils.Process")
        .Field(HT_MEMBER(Process, elapsed))
        .Field(HT_MEMBER(Process, duration))
        .Field(HT_MEMBER(Process, isGoing));
}

}  // namespace HcUtils
