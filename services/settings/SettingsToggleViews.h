#pragma once

// The settings window's rows. Sound, music and audio stay off: this build has no audio module.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "services/settings/ToggleView.h"

namespace HalvernTools {

// The player's vibration switch (Haptic::on): reads off wherever vibration is unavailable.
class HapticSettingsView : public ToggleView {
public:
    [[nodiscard]] bool value() const override;
    void SetValue(bool newValue) override;
};

// The 60/30 frames-per-second choice: on exactly while the target frame rate is 60.
class HighFPSSettingsView : public ToggleView {
public:
    [[nodiscard]] bool value() const override;
    void SetValue(bool newValue) override;
};

class SoundSettingsView : public ToggleView {
public:
    [[nodiscard]] bool value() const override { return false; }
    void SetValue(bool /*newValue*/) override {}
};

class MusicSettingsView : public ToggleView {
public:
    [[nodiscard]] bool value() const override { return false; }
    void SetValue(bool /*newValue*/) override {}
};

class AudioSettingsView : public ToggleView {
public:
    [[nodiscard]] bool value() const override { return false; }
    void SetValue(bool /*newValue*/) override {}
};

// Placed where the vibration row is hidden on old devices; it has no behaviour in this build.
class HapticSettingsDisableOnOldView : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> parent;
};

}  // namespace HalvernTools
