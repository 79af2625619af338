/*
 * Reaches the skins window at run time: its class is looked up by name in the type registry, then
 * the window registry is scanned for a matching window. When the class or the window is absent,
 * the query answers false and the show call does nothing.
 */
#include "ECSGame/levels/SkinsWindowLink.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/Windows.h"

namespace HalvernTools::ECSGame::detail {
namespace {

const Engine::TypeInfo* SkinsWindowType() {
    return Engine::TypeRegistry::Current().FindByName(skinsWindowFullName, true);
}

// The first window of the registry allowed in this orientation whose class matches.
template <class Match>
Window* FindWindow(Match matches) {
    const Windows* registry = Windows::instance();
    if (registry == nullptr) return nullptr;
    for (const Engine::Handle<Window>& handle : registry->windows) {
        Window* window = handle.Get();
        // Empty handles and windows that do not suit the orientation are passed over, so the
        // search goes on to a later match.
        if (window == nullptr || !Windows::OrientationOk(*window)) continue;
        const Engine::TypeInfo* type = window->GetTypeInfo();
        if (type != nullptr && matches(*type)) return window;
    }
    return nullptr;
}

}  // namespace

bool SkinsWindowShown() {
    const Engine::TypeInfo* skins = SkinsWindowType();
    if (skins == nullptr) return false;
    // Compares type records by address, so a derived window does not count here, though
    // ShowSkinsWindow accepts one.
    const Window* window = FindWindow([skins](const Engine::TypeInfo& type) { return &type == skins; });
    return window != nullptr && window->shown();
}

void ShowSkinsWindow() {
    const Engine::TypeInfo* skins = SkinsWindowType();
    if (skins == nullptr) return;
    if (Window* window = FindWindow([skins](const Engine::TypeInfo& type) { return type.Is(*skins); })) {
        window->SetShown(true);
    }
}

}  // namespace HalvernTools::ECSGame::detail
