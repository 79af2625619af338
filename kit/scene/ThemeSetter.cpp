#include "kit/scene/ThemeSetter.h"

#include "engine/base/Handle.h"
#include "kit/scene/ThemeSet.h"

namespace HcUtils {

void ThemeSetter::Init() {
    SetTheme(ThemeSet::activeSet);
    if (subscription != 0) return;
    Engine::Handle<ThemeSetter> self(this);
    subscription = ThemeSet::ThemeSetChanged.AddListener([self](int index) {
        if (ThemeSetter* setter = self.Get()) setter->SetTheme(index);
    });
}

void ThemeSetter::UpdateView() { SetTheme(ThemeSet::activeSet); }

void ThemeSetter::Start() { Init(); }

void ThemeSetter::OnDestroy() {
    ThemeSet::ThemeSetChanged.RemoveListener(subscription);
    subscription = 0;
}

}  // namespace HcUtils
