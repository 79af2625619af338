#pragma once

// Base of the theme setters: a scene component with one entry per theme index that applies entry i
// to its target when set i is shown. At start it does its lookups (Init), applies the active set
// once and then follows ThemeSet::ThemeSetChanged until it is destroyed, so a setter that starts
// before the ThemeSet wakes shows set 0 first and the chosen set once it is announced.
//
// An index with no entry leaves the target unchanged and logs one warning per setter (only the
// particle setter clamps instead).

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace HcUtils {

class ThemeSetter : public Engine::Component {
public:
    // The lookups of the setter, then the base step: SetTheme(activeSet) and the subscription.
    virtual void Init();
    virtual void SetTheme(int index) = 0;
    // SetTheme(activeSet) again.
    void UpdateView();

    void Start() override;
    void OnDestroy() override;

protected:
    // Entry index of list, or nullptr (with this setter's one warning) when the list has none.
    template <class T>
    [[nodiscard]] const T* Entry(const std::vector<T>& list, int index, const char* setterName, const char* listName);

private:
    Engine::Connection subscription;
    bool subscribed = false;
    bool warnedMissingEntry = false;
};

template <class T>
const T* ThemeSetter::Entry(const std::vector<T>& list, int index, const char* setterName, const char* listName) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
    if (!warnedMissingEntry) {
        Engine::Log::Warning("%s: no entry %d among the %d %s on '%s'", setterName, index,
                             static_cast<int>(list.size()), listName, name().c_str());
        warnedMissingEntry = true;
    }
    return nullptr;
}

}  // namespace HcUtils
