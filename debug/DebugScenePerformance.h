#pragma once

// Switches of the Performance page that turn parts of the running scene off and on, to find out
// what costs frame time. They change the live scene only; nothing is saved.
//   DebugCanvasPerformance: a dropdown of the root canvases (names without "Template"), each
//     "<name> on|off", and a toggle that switches the chosen one's component and object.
//   DebugCamerasPerformance: the same for every camera.
//   DebugControllersPerformance: the game root's controller loop (running type Auto or Manual).
//   DebugComponentsPerformance: every game script of the loaded scenes at once, except the
//     developer panel that holds the page, the UI event system and engine and debug-tool
//     scripts; switching back on enables those it switched off, unless destroyed meanwhile.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

// The shared flow of the canvas and camera switches over a list of T.
template <class T>
class DebugSwitchList : public Engine::Component {
public:
    Engine::Handle<Engine::Dropdown> selector;
    Engine::Handle<Engine::Toggle> selectedOn;
    Engine::Handle<Engine::Label> status;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnSelected();
    void OnSwitched(bool on);
    void Refresh();

protected:
    [[nodiscard]] virtual std::vector<Engine::Handle<T>> Collect() const = 0;
    [[nodiscard]] virtual const char* Noun() const = 0;
    [[nodiscard]] std::vector<Engine::Handle<T>>& Items() { return items; }

private:
    [[nodiscard]] T* Selected() const;
    std::vector<Engine::Handle<T>> items;
    bool changingControls = false;
    Engine::Connection selectorChanged;
    Engine::Connection selectedOnChanged;
};

class DebugCanvasPerformance final : public DebugSwitchList<Engine::Canvas> {
public:
    [[nodiscard]] const std::vector<Engine::Handle<Engine::Canvas>>& canvases() { return Items(); }

protected:
    [[nodiscard]] std::vector<Engine::Handle<Engine::Canvas>> Collect() const override;
    [[nodiscard]] const char* Noun() const override { return "canvases"; }
};

class DebugCamerasPerformance final : public DebugSwitchList<Engine::Camera> {
public:
    [[nodiscard]] const std::vector<Engine::Handle<Engine::Camera>>& cams() { return Items(); }

protected:
    [[nodiscard]] std::vector<Engine::Handle<Engine::Camera>> Collect() const override;
    [[nodiscard]] const char* Noun() const override { return "cameras"; }
};

class DebugControllersPerformance final : public Engine::Component {
public:
    Engine::Handle<Engine::Button> enableButton;
    Engine::Handle<Engine::Button> disableButton;

    void Awake() override;
    void SetControllersEnabled(bool on);

private:
    void ShowState(bool on);
    Engine::Connection enableClicked;
    Engine::Connection disableClicked;
};

class DebugComponentsPerformance final : public Engine::Component {
public:
    Engine::Handle<Engine::Button> enableButton;
    Engine::Handle<Engine::Button> disableButton;
    std::vector<Engine::Handle<Engine::Component>> disabled;

    [[nodiscard]] bool componentsEnabled() const noexcept { return disabled.empty(); }

    void Awake() override;
    void DisableAll();
    void EnableAll();

private:
    void ShowState();
    Engine::Connection disableClicked;
    Engine::Connection enableClicked;
};

}  // namespace HalvernTools::DebugTools
