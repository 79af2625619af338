/*
 * Works out the four screen margins afresh on each call, so a rotated screen or changed safe area
 * shows up at the next read. The source is the settings asset in the editor and the safe area
 * elsewhere. The device table is applied last and overrides the top margin from either source.
 */
#include "ui/ScreenSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace HalvernTools {

const std::map<std::string, int>& ScreenSettings::hardcodedNotchSize() {
    // Constant data, built on first use.
    static const std::map<std::string, int> table{
        {"HUAWEI EML-L29", 100}, {"iPhone10,3", 90}, {"iPhone10,6", 90}, {"iPhone11,8", 90}, {"iPhone11,2", 90},
        {"iPhone11,6", 90},      {"iPhone12,1", 90}, {"iPhone12,5", 90}, {"iPhone12,3", 90}, {"iPhone12,8", 90},
    };
    return table;
}

ScreenMargins ScreenSettings::margins() {
    ScreenMargins result;
    if (Engine::Application::isEditor()) {
        result = instance().marginsInEditor;
    } else {
        const Engine::Rect safe = Engine::Screen::safeArea();
        const auto width = static_cast<float>(Engine::Screen::width());
        const auto height = static_cast<float>(Engine::Screen::height());
        // Rows count from the bottom, so the top margin is what remains above yMax: height 2000
        // and yMax 1910 give 90.
        result.topMargin = Engine::Mathf::RoundToInt(height - safe.yMax());
        result.bottomMargin = Engine::Mathf::RoundToInt(safe.yMin());
        result.leftMargin = Engine::Mathf::RoundToInt(safe.xMin());
        result.rightMargin = Engine::Mathf::RoundToInt(width - safe.xMax());
    }
    ApplyHardcodedMargins(result);
    return result;
}

void ScreenSettings::ApplyHardcodedMargins(ScreenMargins& screenMargins) {
    const auto& table = hardcodedNotchSize();
    // The model name must match a key exactly; otherwise the margins stay as they were.
    if (const auto found = table.find(Engine::Application::deviceModel()); found != table.end()) {
        screenMargins.topMargin = found->second;
    }
}

}  // namespace HalvernTools
