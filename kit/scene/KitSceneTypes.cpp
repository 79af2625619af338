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
    registry.Class<CameraSwitch, Component>("CameraSwitch", "HcUtils.CameraSwitch")
        .Field("cameras", &CameraSwitch::cameras, false)
        .Field("brain", &CameraSwitch::brain, false);
    registry.Class<CameraSelector, Component>("CameraSelector", "HcUtils.CameraSelector")
        .Field("cameras", &CameraSelector::cameras)
        .Field("transforms", &CameraSelector::transforms)
        .Field("cameraParent", &CameraSelector::cameraParent)
        .Field("cinematicTransform", &CameraSelector::cinematicTransform)
        .Field("targetTransform", &CameraSelector::targetTransform)
        .Field("cinematic", &CameraSelector::cinematic)
        .Field("lastCameraIndex", &CameraSelector::lastCameraIndex);
    registry.Class<BillboardCameraAligned, Component>("BillboardCameraAligned", "HcUtils.BillboardCameraAligned");

    // Theme sets and their setters.
    registry.Class<ThemeSet, Component>("ThemeSet", "HcUtils.ThemeSet")
        .Field("startSet", &ThemeSet::startSet)
        .Field("setsCount", &ThemeSet::setsCount);
    registry.Class<ThemeSetter, Component>("ThemeSetter", "HcUtils.ThemeSetter");
    registry.Class<CameraThemeSetter, ThemeSetter>("CameraThemeSetter", "HcUtils.CameraThemeSetter")
        .Field("camera", &CameraThemeSetter::camera)
        .Field("colors", &CameraThemeSetter::colors);
    registry.Class<FogColorThemeSetter, ThemeSetter>("FogColorThemeSetter", "HcUtils.FogColorThemeSetter")
        .Field("colors", &FogColorThemeSetter::colors);
    registry.Class<ImageThemeSetter, ThemeSetter>("ImageThemeSetter", "HcUtils.ImageThemeSetter")
        .Field("image", &ImageThemeSetter::image)
        .Field("sprites", &ImageThemeSetter::sprites);
    registry.Class<MaterialThemeSetter, ThemeSetter>("MaterialThemeSetter", "HcUtils.MaterialThemeSetter")
        .Field("renderer", &MaterialThemeSetter::renderer)
        .Field("materials", &MaterialThemeSetter::materials);
    registry.Class<ParticlesStartColorThemeSetter, ThemeSetter>("ParticlesStartColorThemeSetter",
                                                                "HcUtils.ParticlesStartColorThemeSetter")
        .Field("renderer", &ParticlesStartColorThemeSetter::renderer)
        .Field("particles", &ParticlesStartColorThemeSetter::particles)
        .Field("colors", &ParticlesStartColorThemeSetter::colors);
    registry.Class<SkyBoxThemeSetter, ThemeSetter>("SkyBoxThemeSetter", "HcUtils.SkyBoxThemeSetter")
        .Field("skyboxes", &SkyBoxThemeSetter::skyboxes);
    registry.Class<SpriteThemeSetter, ThemeSetter>("SpriteThemeSetter", "HcUtils.SpriteThemeSetter")
        .Field("sprite", &SpriteThemeSetter::sprite)
        .Field("sprites", &SpriteThemeSetter::sprites);

    registry.Class<FogDisabler, Component>("FogDisabler", "HcUtils.FogDisabler")
        .Field("previousFogState", &FogDisabler::previousFogState);
    registry.Class<AdButtonBlocker, Component>("AdButtonBlocker", "HcUtils.AdButtonBlocker")
        .Field("notAvailableParent", &AdButtonBlocker::notAvailableParent)
        .Field("canvasGroup", &AdButtonBlocker::canvasGroup);

    // The skin link.
    registry.Interface<ISkinController>("ISkinController", "HcUtils.ISkinController");
    registry.Interface<ISkinSettable>("ISkinSettable", "HcUtils.ISkinSettable");
    registry.Class<CharacterSkinSetter, Component>("CharacterSkinSetter", "HcUtils.CharacterSkinSetter")
        .Field("skin", &CharacterSkinSetter::skin);

    registry.Class<ObjectSelector, Component>("ObjectSelector", "HcUtils.ObjectSelector")
        .Field("index", &ObjectSelector::index)
        .Field("objects", &ObjectSelector::objects);
    registry.Class<SimpleRagdoll, Component>("SimpleRagdoll", "HcUtils.SimpleRagdoll")
        .Field("rigidbodies", &SimpleRagdoll::rigidbodies)
        .Field("colliders", &SimpleRagdoll::colliders)
        .Field("hips", &SimpleRagdoll::hips)
        .Field("baseTransform", &SimpleRagdoll::baseTransform)
        .Field("baseBarts", &SimpleRagdoll::baseBarts)
        .Field("Active", &SimpleRagdoll::Active);
    registry.Struct<Process>("Process", "HcUtils.Process")
        .Field("elapsed", &Process::elapsed)
        .Field("duration", &Process::duration)
        .Field("isGoing", &Process::isGoing);
}

}  // namespace HcUtils
