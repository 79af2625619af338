#pragma once

// Small dialogs that imitate the operating system's own share, notification-permission and
// rate-app dialogs inside the game's UI, so that these flows can be seen and tested where the real
// system dialogs are not available. They are loaded by name from the packaged resources, made at
// the top of the scene, live outside the window registry and destroy themselves when closed.

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

class NativeWindow : public Engine::Component {
public:
    Engine::Handle<Engine::Button> close;   // may be unset

    // The dialog's own show step, called once on the new copy: a click on close (when set) calls
    // OnClosePressed. (Named apart from the static Show of the dialog classes.)
    virtual void ShowWindow();
    virtual void OnClosePressed();
    // Destroys the dialog's object (at the end of the frame).
    virtual void Close();
    void Update() override {}

    // A copy of the packaged dialog template named path as a root of the scene, after its
    // ShowWindow step. Throws ToolkitError when there is no such template.
    static NativeWindow& Show(const std::string& path);

protected:
    // Opens the dialog of class T from the template named path; throws ToolkitError when the
    // template holds another kind of dialog (the copy is destroyed).
    template <class T>
    static T& ShowAs(const std::string& path) {
        NativeWindow& dialog = Show(path);
        if (T* typed = dynamic_cast<T*>(&dialog)) return *typed;
        FailWrongClass(dialog, path);
    }
    // The answer of an awaitable dialog of class T (with okButton, cancelButton, a static success
    // flag and OnOkSuccessPressed): a click on okButton answers yes, one on cancelButton closes;
    // success is reset, then read at the first end of frame at which the dialog no longer exists.
    template <class T>
    static Engine::Task<bool> AwaitAnswer(T& dialog) {
        const Engine::Handle<T> self(&dialog);
        dialog.BindAnswerButtons(dialog.okButton.Get(), dialog.cancelButton.Get(), [self](Engine::Event<>& okClick) {
            return okClick.Connect(self, &T::OnOkSuccessPressed);
        });
        T::success = false;
        co_await UntilClosed(self);
        co_return T::success;
    }

private:
    // Wires the answer buttons when set: connectOk subscribes ok's click, cancel's calls OnClosePressed.
    void BindAnswerButtons(Engine::Button* ok, Engine::Button* cancel,
                           const std::function<Engine::Connection(Engine::Event<>&)>& connectOk);
    [[nodiscard]] static Engine::Task<void> UntilClosed(Engine::Handle<NativeWindow> dialog);
    [[noreturn]] static void FailWrongClass(NativeWindow& dialog, const std::string& path);

    Engine::Connection closeClicked;
    Engine::Connection okClicked;
    Engine::Connection cancelClicked;
};

}  // namespace HalvernTools
