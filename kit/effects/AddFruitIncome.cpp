#include "kit/effects/AddFruitIncome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace HcUtils {

void AddFruitIncome::Activate(const std::string& value) {
    StopTweens();
    if (Engine::Label* label = text.Get()) label->text = value;
    if (Engine::Transform* riser = rotationParent.Get()) {
        riser->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // At an even pace: eased, a price slows near its top and the next one rising after it
        // catches it up and covers it.
        rise = Engine::TweenLocalY(*riser, distance, duration);
        rise.SetEase(Engine::Ease::Linear);
    } else {
        // Nothing to move: the effect still ends after its duration.
        rise = Engine::Tween::Float(0.0f, 1.0f, duration, {});
    }
    const Engine::Handle<AddFruitIncome> self(this);
    rise.OnComplete([self] {
        if (AddFruitIncome* effect = self.Get()) effect->Deactivate();
    });
    for (const Engine::Handle<Engine::Graphic>& graphic : graphics) {
        Engine::Graphic* faded = graphic.Get();
        if (faded == nullptr) continue;
        tempColor = faded->color;
        tempColor.a = 1.0f;
        faded->color = tempColor;
        fades.push_back(Engine::TweenAlpha(*faded, 0.0f, 0.9f * duration));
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
