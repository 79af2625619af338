/*
 * Plays a floating text from a template: PlayInstance makes, places and fills the copy, then hands
 * it to the Fade coroutine, which moves and fades it frame by frame.
 */
#include "ui/FadeText.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Label.h"

namespace HalvernTools {

namespace {

// Held through a handle, checked after every wait: the copy may be destroyed from outside.
Engine::Task<void> Fade(Engine::Handle<FadeText> copy, Engine::Vector3 position) {
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so the division below never meets zero. With
    // duration 2 and elapsed 0.5, t is 0.25 and alpha 0.75.
    while (elapsed < copy->duration) {
        const float t = elapsed / copy->duration;
        Engine::Label& text = *copy->label;
        text.SetAlpha(1.0f - t);
        copy->transform().SetPosition(position + copy->move * Engine::Mathf::Clamp01(t));
        co_await Engine::WaitForEndOfFrame();
        // Must come before the loop condition, which reads duration through the handle.
        if (!copy) co_return;
        elapsed += Engine::Time::deltaTime();
    }
    Engine::Destroy(&copy->gameObject());
}

}  // namespace

Engine::Task<void> FadeText::PlayInstance(std::string text, Engine::Vector3 position, Engine::Transform* parent) {
    gameObject().SetActive(false);
    FadeText& copy = Engine::Instantiate(*this, parent);
    copy.transform().SetPosition(position);
    copy.label->text = std::move(text);
    copy.gameObject().SetActive(true);
    return Fade(Engine::Handle<FadeText>(&copy), position);
}

}  // namespace HalvernTools
