#include "kit/scene/KitSceneTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "engine/render/RenderTypes.h"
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
    // Mesh renderers and their materials are field types below.
    Engine::RegisterEngineRenderTypes(registry);

    // Cameras. The switch's lists are gathered when it is created, so scenes do not hold them.
    registry.Class<CameraSwitch, Component>("HcUtils.CameraSwitch")
        .Field("cameras", &CameraSwitch::cameras, false)
        .Field("brain", &CameraSwitch::brain, false);
    registry.Class<CameraSelector, Component>("HcUtils.CameraSelector")
        .Field("cameras", &CameraSelector::cameras)
        .Field("transforms", &CameraSelector::transforms)
        .Field("cameraParent", &CameraSelector::cameraParent)
        .Field("cinematicTransform", &CameraSelector::cinematicTransform)
        .Field("targetTransform", &CameraSelector::targetTransform)
        .Field("cinematic", &CameraSelector::cinematic)
        .Field("lastCameraIndex", &CameraSelector::lastCameraIndex);
    registry.Class<BillboardCameraAligned, Component>("HcUtils.BillboardCameraAligned");

    // Theme sets and their setters.
    registry.Class<ThemeSet, Component>("HcUtils.ThemeSet")
        .Field("startSet", &ThemeSet::startSet)
        .Field("setsCount", &ThemeSet::setsCount);
    registry.Class<ThemeSetter, Component>("HcUtils.ThemeSetter");
    registry.Class<CameraThemeSetter, ThemeSetter>("HcUtils.CameraThemeSetter")
        .Field("camera", &CameraThemeSetter::camera)
        .Field("colors", &CameraThemeSetter::colors);
    registry.Class<FogColorThemeSetter, ThemeSetter>("HcUtils.FogColorThemeSetter")
        .Field("colors", &FogColorThemeSetter::colors);
    registry.Class<ImageThemeSetter, ThemeSetter>("HcUtils.ImageThemeSetter")
        .Field("image", &ImageThemeSetter::image)
        .Field("sprites", &ImageThemeSetter::sprites);
    registry.Class<MaterialThemeSetter, ThemeSetter>("HcUtils.MaterialThemeSetter")
        .Field("renderer", &MaterialThemeSetter::renderer)
        .Field("materials", &MaterialThemeSetter::materials);
    registry.Class<ParticlesStartColorThemeSetter, ThemeSetter>("HcUtils.ParticlesStartColorThemeSetter")
        .Field("renderer", &ParticlesStartColorThemeSetter::renderer)
        .Field("particles", &ParticlesStartColorThemeSetter::particles)
        .Field("colors", &ParticlesStartColorThemeSetter::colors);
    registry.Class<SkyBoxThemeSetter, ThemeSetter>("HcUtils.SkyBoxThemeSetter")
        .Field("skyboxes", &SkyBoxThemeSetter::skyboxes);
    registry.Class<SpriteThemeSetter, ThemeSetter>("HcUtils.SpriteThemeSetter")
        .Field("sprite", &SpriteThemeSetter::sprite)
        .Field("sprites", &SpriteThemeSetter::sprites);

    registry.Class<FogDisabler, Component>("HcUtils.FogDisabler")
        .Field("previousFogState", &FogDisabler::previousFogState);
    registry.Class<AdButtonBlocker, Component>("HcUtils.AdButtonBlocker")
        .Field("notAvailableParent", &AdButtonBlocker::notAvailableParent)
        .Field("canvasGroup", &AdButtonBlocker::canvasGroup);

    // The skin link.
    registry.Interface<ISkinController>("HcUtils.ISkinController");
    registry.Interface<ISkinSettable>("HcUtils.ISkinSettable");
    registry.Class<CharacterSkinSetter, Component>("HcUtils.CharacterSkinSetter")
        .Field("skin", &CharacterSkinSetter::skin);

    registry.Class<ObjectSelector, Component>("HcUtils.ObjectSelector")
        .Field("index", &ObjectSelector::index)
        .Field("objects", &ObjectSelector::objects);
    registry.Class<SimpleRagdoll, Component>("HcUtils.SimpleRagdoll")
        .Field("rigidbodies", &SimpleRagdoll::rigidbodies)
        .Field("colliders", &SimpleRagdoll::colliders)
        .Field("hips", &SimpleRagdoll::hips)
        .Field("baseTransform", &SimpleRagdoll::baseTransform)
        .Field("baseBarts", &SimpleRagdoll::baseBarts)
        .Field("Active", &SimpleRagdoll::Active);
    registry.Struct<Process>("HcUtils.Process")
        .Field("elapsed", &Process::elapsed)
        .Field("duration", &Process::duration)
        .Field("isGoing", &Process::isGoing);
}

}  // namespace HcUtils
