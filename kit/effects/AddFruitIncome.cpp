#include "kit/effects/AddFruitIncome.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace HcUtils {
namespace {

// The opacity at that part of the fade's time: full until the last quarter, then falling smoothly
// to none. A price faded all the way up reads faint and olive over the grass before it is half way.
float Opacity(float progress) {
    constexpr float heldUntil = 0.75f;
    if (!(progress > heldUntil)) return 1.0f;
    const float t = std::min((progress - heldUntil) / (1.0f - heldUntil), 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

}  // namespace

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
        const Engine::Handle<Engine::Graphic> shown(faded);
        Engine::TweenHandle fade = Engine::Tween::Float(0.0f, 1.0f, 0.9f * duration, [shown](float progress) {
            if (Engine::Graphic* drawn = shown.Get()) drawn->color.a = Opacity(progress);
        });
        fade.SetEase(Engine::Ease::Linear);
        fade.SetLink(Engine::Handle<Engine::Object>(faded));
        fades.push_back(fade);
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
