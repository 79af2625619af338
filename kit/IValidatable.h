#pragma once

// Something that re-applies its values from its configs. Depots, beds and plants call it every frame,
// so a config changed at run time (from the developer panel) takes effect at once.

namespace HcUtils {

class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual void ValidateValues() = 0;
};

}  // namespace HcUtils
