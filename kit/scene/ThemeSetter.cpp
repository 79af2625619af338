/*
 * Ties a setter's life to the theme event.
 */
#include "kit/scene/ThemeSetter.h"

#include "engine/base/Handle.h"
#include "kit/scene/ThemeSet.h"

namespace HcUtils {

void ThemeSetter::Init() {
    SetTheme(ThemeSet::activeSet);
    // A repeated Init applies the theme again but does not connect twice, which would run SetTheme
    // twice per change.
    if (subscribed) return;
    subscribed = true;
    subscription = ThemeSet::ThemeSetChanged.Connect(this, &ThemeSetter::SetTheme);
}

void ThemeSetter::UpdateView() { SetTheme(ThemeSet::activeSet); }

void ThemeSetter::Start() { Init(); }

void ThemeSetter::OnDestroy() {
    subscription.Reset();
    subscribed = false;
}

}  // namespace HcUtils
