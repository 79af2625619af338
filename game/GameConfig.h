#pragma once

// How game code reads its balance configs. A config is a scene component; a scene without one of
// them still runs on that config's defaults (the root names every missing config in the log once
// per world initialisation, see PomvaleRoot).

namespace Pomvale {

// The scene's config of class T, or an unattached config holding T's defaults when the scene has
// none. The defaults object is never changed.
template <class T>
[[nodiscard]] const T& GameConfig() {
    if (const T* scene = T::instance()) return *scene;
    static const T defaults;
    return defaults;
}

// value truncated towards zero to an int; values past the int range saturate, NaN gives 0.
[[nodiscard]] int SaturatingTruncate(float value) noexcept;

}  // namespace Pomvale
