/*
 * Show loads a template, copies it, runs ShowWindow on the copy and returns it; Close destroys it.
 * The header's class templates build on these steps, using FailWrongClass, BindAnswerButtons and
 * UntilClosed.
 */
#include "ui/NativeWindow.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "foundation/Errors.h"

namespace HalvernTools {

void NativeWindow::ShowWindow() {
    if (Engine::Button* button = close.Get()) {
        closeClicked = button->onClick.Connect(this, &NativeWindow::OnClosePressed);
    }
}

void NativeWindow::OnClosePressed() { Close(); }

void NativeWindow::Close() { Engine::Destroy(&gameObject()); }

NativeWindow& NativeWindow::Show(const std::string& path) {
    const NativeWindow* packaged = Engine::Resources::Load<NativeWindow>(path);
    if (packaged == nullptr) throw ToolkitError("NativeWindow: no packaged dialog template \"" + path + "\"");
    NativeWindow& dialog = Engine::Instantiate(*packaged);
    dialog.ShowWindow();
    return dialog;
}

// The caller supplies the ok subscription because its handler belongs to the concrete dialog
// class, while cancel needs only OnClosePressed from this base.
void NativeWindow::BindAnswerButtons(Engine::Button* ok, Engine::Button* cancel,
                                     const std::function<Engine::Connection(Engine::Event<>&)>& connectOk) {
    if (ok != nullptr) okClicked = connectOk(ok->onClick);
    if (cancel != nullptr) {
        cancelClicked = cancel->onClick.Connect(this, &NativeWindow::OnClosePressed);
    }
}

// Taken by value, so the coroutine owns its handle across waits; a dialog already gone completes
// without waiting.
Engine::Task<void> NativeWindow::UntilClosed(Engine::Handle<NativeWindow> dialog) {
    while (dialog) co_await Engine::WaitForEndOfFrame();
}

void NativeWindow::FailWrongClass(NativeWindow& dialog, const std::string& path) {
    // Show has already put the copy in the scene, so it is removed before throwing.
    Engine::Destroy(&dialog.gameObject());
    throw ToolkitError("NativeWindow: the packaged template \"" + path + "\" holds another kind of dialog");
}

}  // namespace HalvernTools
