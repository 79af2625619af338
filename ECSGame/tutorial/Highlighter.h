#pragma once

// The dim overlay with a hole around the button a tutorial chapter wants pressed. A copy is made
// from a template for every highlight and destroyed when it ends. With an assistant in the scene
// the assistant shows the text instead of the help label. The hole is placed where the button is
// seen on screen, also when the button's canvas is seen through another camera. When a copy is
// destroyed while it waits, its routine ends and leaves no callback pointing into it.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Fwd.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialButton;

class Highlighter : public ComponentHasInstance<Highlighter> {
public:
    enum class Side { top = 0, bottom = 1, right = 2, left = 3 };

    void Awake() override;
    // A new copy of this template under the tutorial manager.
    [[nodiscard]] Highlighter& CreateInstance() const;
    Engine::Task<void> PressingButton(TutorialButton& target, std::string text, bool dynamic, Side side);
    // Marks the live highlighter cancelled; its highlight ends at its next check.
    static void Cancel();
    [[nodiscard]] static bool shown();
    virtual void OnScreenSizeChanged() { UpdatePosition(); }
    void UpdatePosition();
    [[nodiscard]] static float SideAngle(Side side);

    Engine::Handle<Engine::Label> helpText;
    Engine::Handle<Engine::RectTransform> dimMaskRect;
    Engine::Vector2 margin;
    Engine::Handle<TutorialButton> button;
    Engine::Handle<Engine::Camera> buttonCamera;
    Engine::Handle<Engine::Camera> highlighterCamera;
    bool cancelled = false;
};

}  // namespace HalvernTools::ECSGame::Tutorial
