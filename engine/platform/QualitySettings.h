#pragma once

// Rendering quality switches of the running app. Main thread only.

namespace Engine {

class QualitySettings final {
public:
    static constexpr int maxVSyncCount = 4;

    // Vertical syncs to wait between two presented frames: 0 presents at once.
    [[nodiscard]] static int vSyncCount();
    // Clamped to 0 ... maxVSyncCount; the window applies it when it next presents.
    static void SetVSyncCount(int value);
};

}  // namespace Engine
