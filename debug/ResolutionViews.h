#pragma once

// Screen resolution tools of the developer panel:
//   ResolutonView: the current resolution and seven more, each about two thirds of the one
//     before ((2 x size) div 3, same refresh rate); choosing one sets it.
//   ResolutionsDropdown: every resolution the display offers, as "<w>x<h> <hz>Hz".
//   DebugShowResolution: shows "<w>x<h>" of its canvas's pixel rectangle, or of the screen.
//   DebugShowDeviceModel: keeps the device model's text, for inspection.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Resolution.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class ResolutonView final : public Engine::Component {
public:
    static constexpr int entries = 8;

    Engine::Handle<Engine::Dropdown> view;
    std::vector<Engine::Resolution> resolutions;

    // The list for a current resolution: it first, then each entry (2 x previous) div 3.
    [[nodiscard]] static std::vector<Engine::Resolution> Steps(Engine::Resolution current);

    void Awake() override;
    void OnSelected(int index);

private:
    Engine::Connection selectionChanged;
};

class ResolutionsDropdown final : public Engine::Component {
public:
    Engine::Handle<Engine::Dropdown> dropdown;
    std::vector<Engine::Resolution> resolutions;

    [[nodiscard]] static std::string Text(const Engine::Resolution& resolution);

    void Awake() override;
    void OnSelected(int index);

private:
    Engine::Connection selectionChanged;
};

class DebugShowResolution final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Canvas> canvas;

    void OnEnable() override;
};

class DebugShowDeviceModel final : public Engine::Component {
public:
    std::string deviceModel;

    void Update() override;
};

}  // namespace HalvernTools::DebugTools
