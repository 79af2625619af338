/*
 * Start links only when both casts succeed: it shows the current skin first, then subscribes for
 * later ones. OnDestroy ends the subscription.
 */
#include "kit/scene/CharacterSkinSetter.h"

namespace HcUtils {

ISkinSettable* CharacterSkinSetter::skinSettable() const { return dynamic_cast<ISkinSettable*>(linkedView.Get()); }

void CharacterSkinSetter::SetSkin(int index) {
    if (ISkinSettable* view = skinSettable()) view->SetSkin(index);
}

void CharacterSkinSetter::Start() {
    auto* skinSource = dynamic_cast<ISkinController*>(controller());
    auto* view = dynamic_cast<ISkinSettable*>(skin.Get());
    if (skinSource == nullptr || view == nullptr) return;
    linkedController = skinSource;
    linkedView = skin;
    SetSkin(skinSource->GetSkinInd());
    Engine::Handle<CharacterSkinSetter> self(this);
    subscription = skinSource->Subscribe([self](int index) {
        // OnDestroy may skip the unsubscribing, so the callback goes through a handle and ignores
        // a destroyed setter.
        if (CharacterSkinSetter* setter = self.Get()) setter->SetSkin(index);
    });
}

void CharacterSkinSetter::OnDestroy() {
    if (linkedController == nullptr) return;
    // This compares pointers only, so linkedController is not dereferenced unless controller()
    // still returns it.
    if (dynamic_cast<ISkinController*>(controller()) == linkedController) linkedController->Unsubscribe(subscription);
    linkedController = nullptr;
    subscription = 0;
}

}  // namespace HcUtils
