#pragma once

// A slot of the money-skins tab.

#include "ECSGame/skins/SkinItemView.h"

namespace HalvernTools::ECSGame {

class MoneySkinItemView : public SkinItemViewOf<MoneySkin> {};

}  // namespace HalvernTools::ECSGame
