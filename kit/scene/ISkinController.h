#pragma once

// The kit's skin link, controller side: something that knows the selected skin and announces each
// skin activation to its listeners (the game's money-skin controller). Main thread only.

#include <functional>

namespace HcUtils {

class ISkinController {
public:
    virtual ~ISkinController() = default;

    // Adds a listener of skin activations (called with the skin index); returns its id for
    // Unsubscribe.
    virtual int Subscribe(std::function<void(int)> callback) = 0;
    // Removes the listener with that id; an unknown id does nothing.
    virtual void Unsubscribe(int id) = 0;
    // Announces the activation of skin index to every listener.
    virtual void InvokeSkinActivated(int index) = 0;
    // The selected skin.
    [[nodiscard]] virtual int GetSkinInd() = 0;
};

}  // namespace HcUtils
