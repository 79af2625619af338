#pragma once

// The kit's skin link, view side: something that shows one of its skins (the game's character view).

namespace HcUtils {

class ISkinSettable {
public:
    virtual ~ISkinSettable() = default;

    virtual void SetSkin(int index) = 0;
};

}  // namespace HcUtils
