#include "kit/effects/AddFruitIncome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace HcUtils {

void AddFruitIncome::Activate(const std::string& value) {
    StopTweens();
    if (Engine::Label* label = text.Get()) label->text = value;
    const Engine::Handle<AddFruitIncome> self(this);
    const Engine::Handle<Engine::Transform> moved(rotationParent);
    if (Engine::Transform* riser = moved.Get()) riser->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Without a rotationParent nothing moves, and the effect still ends after its duration.
    rise = Engine::Tween::Float(0.0f, distance, duration,
                                [moved](float height) {
                                    if (Engine::Transform* at = moved.Get()) {
                                        Engine::Vector3 local = at->localPosition();
                                        local.y = height;
                                        at->SetLocalPosition(local);
                                    }
                                })
               .OnComplete([self] {
                   if (AddFruitIncome* effect = self.Get()) effect->Deactivate();
               })
               .SetLink(Engine::Handle<Engine::Object>(this));
    for (const Engine::Handle<Engine::Graphic>& graphic : graphics) {
        Engine::Graphic* faded = graphic.Get();
        if (faded == nullptr) continue;
        tempColor = faded->color;
        tempColor.a = 1.0f;
        faded->color = tempColor;
        const Engine::Handle<Engine::Graphic> target(faded);
        fades.push_back(Engine::Tween::Float(1.0f, 0.0f, 0.9f * duration, [target](float alpha) {
                            if (Engine::Graphic* shown = target.Get()) shown->color.a = alpha;
                        }).SetLink(Engine::Handle<Engine::Object>(faded)));
    }
}

void AddFruitIncome::Deactivate() {
    StopTweens();
    gameObject().SetActive(false);
}

void AddFruitIncome::StopTweens() {
    rise.Kill();
    for (Engine::TweenHandle& fade : fades) fade.Kill();
    fades.clear();
}

}  // namespace HcUtils
