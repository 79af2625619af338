#pragma once

// A slot of the progress-skins tab: besides the base slot, the fill sprite drawn over the icon,
// filled as far as the skin's progress goes.

#include "ECSGame/skins/SkinItemView.h"

namespace HalvernTools::ECSGame {

class ProgressSkinItemView : public SkinItemViewOf<ProgressSkin> {
public:
    Engine::Handle<Engine::Image> icoFilled;

    // Progress skin skinInd's icon on ico, its fill sprite on icoFilled and icoFilled filled to
    // progress (0 to 1); either image may be missing. An index outside the scene's progress-skin
    // list (-1 once every skin is unlocked) leaves both images as they are.
    static void Show(Engine::Handle<Engine::Image> icoImage, Engine::Handle<Engine::Image> icoFilledImage,
                     int skinIndex, float progress);

    // The base update, then the fill with the controller's progress of this skin.
    void UpdateView() override;
};

}  // namespace HalvernTools::ECSGame
