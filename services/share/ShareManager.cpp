/*
 * Hands a text to the runtime's share sheet, or waits for the emulated dialog, and reduces either
 * outcome to a yes or no for the caller.
 */
#include "services/share/ShareManager.h"

#include "engine/runtime/Runtime.h"
#include "ui/ShareNativeWindow.h"

namespace HalvernTools {

void ShareManager::Share(const std::string& text, const std::optional<std::string>& title, Response onResponse) {
    Engine::ShareRequest request;
    request.text = text;
    if (title && !title->empty()) {
        request.title = *title;
        request.subject = *title;
    }
    // Stays empty when the caller gave no callback: a wrapper around an empty std::function would
    // throw std::bad_function_call once the result arrived.
    std::function<void(Engine::ShareResult)> onResult;
    if (onResponse) {
        onResult = [response = std::move(onResponse)](Engine::ShareResult result) {
            response(result != Engine::ShareResult::NotShared);
        };
    }
    Engine::Runtime::Current().shareSheet().Share(std::move(request), std::move(onResult));
}

Engine::Task<void> ShareManager::ShowEmulation(std::string text, std::string title, Response onResponse) {
    const bool shared = co_await ShareNativeWindow::Show(std::move(title), std::move(text));
    if (onResponse) onResponse(shared);
}

}  // namespace HalvernTools
