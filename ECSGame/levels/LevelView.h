#pragma once

// The root of one level's content: its caption is the name set in the scene, or "LEVEL n" for the
// current level index n - 1 when that name is empty.

#include <string>

#include "ECSGame/locations/LocationView.h"

namespace HalvernTools::ECSGame {

class LevelView : public Locations::LocationView {
public:
    std::string _locationName;

    [[nodiscard]] std::string locationName() const override;
};

}  // namespace HalvernTools::ECSGame
