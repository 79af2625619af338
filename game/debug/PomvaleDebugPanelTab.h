#pragma once

// The game's own page of the developer panel (tab "HC"): steps through the garden's five virtual
// cameras (the index is PomvaleGeneralConfig.CameraIndex, so it is balance data), switches the
// theme set and cycles the character's money skin. Indices wrap over the camera switch's list
// (five cameras; without a switch, five), and a stored index outside it (negative included) is
// brought into range when the page shows it. The selected theme-set button is green (normal and
// selected colours), the others white.

#include <vector>

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Pomvale {

class PomvaleDebugPanelTab final : public HalvernTools::DebugTools::DebugPanelItemView {
public:
    static constexpr int camerasCount = 5;

    Engine::Handle<Engine::Label> cameraIndex;
    std::vector<Engine::Handle<Engine::Button>> skinSetButtons;
    Engine::Handle<Engine::Button> changeSkinBtn;

    [[nodiscard]] HalvernTools::DebugTools::DebugPanelPlace whereToShow() const override { return {"HC", "HC"}; }

    // index is a step, clamped to -1 ... 1: the new index is (CameraIndex + step + n) mod n over
    // the n cameras.
    void ChangeCameraIndex(int index);
    // The template's previous and next buttons (ChangeCameraIndex with -1 and +1).
    void PreviousCamera() { ChangeCameraIndex(-1); }
    void NextCamera() { ChangeCameraIndex(1); }
    void SetSkinSet(int index);
    static void SetButtonSelected(Engine::Button& button, bool selected);

    void AwakePlaying() override;
    void Start() override;
    void OnEnablePlaying() override;

private:
    std::vector<Engine::Connection> skinSetClicks;
};

}  // namespace Pomvale
