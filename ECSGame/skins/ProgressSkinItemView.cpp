/*
 * Draws a progress skin's icon and its partly filled overlay. UpdateView asks the controller for
 * the slot's progress and passes it to the static Show, which needs no slot and takes its sprites
 * from the scene list by index.
 */
#include "ECSGame/skins/ProgressSkinItemView.h"

#include "ECSGame/skins/ProgressSkinController.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void ProgressSkinItemView::Show(Engine::Handle<Engine::Image> icoImage, Engine::Handle<Engine::Image> icoFilledImage,
                                int skinIndex, float progress) {
    const ProgressSkinsViewConfig* list = ProgressSkinsViewConfig::instance();
    if (list == nullptr || skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= list->items.size()) return;
    const ProgressSkinViewConfig& skin = list->items[static_cast<std::size_t>(skinIndex)];
    Utils::SetSpriteSafe(icoImage, skin.ico);
    Utils::SetSpriteSafe(icoFilledImage, skin.icoFilled);
    if (Engine::Image* filled = icoFilledImage.Get()) filled->SetFillAmount(progress);
}

void ProgressSkinItemView::UpdateView() {
    SkinItemView::UpdateView();
    auto* progressSkins = dynamic_cast<ProgressSkinController*>(controller());
    // With skinInd -1 this returns early, so the icon set by the base update stays.
    Show(ico, icoFilled, skinInd, progressSkins == nullptr ? 0.0f : progressSkins->GetProgress(skinInd));
}

}  // namespace HalvernTools::ECSGame
