#pragma once

// Opens a link with whatever the platform has for it (a browser, a store app). What happens when
// nothing can open it is the platform's business; the caller is not told.

#include <string>

namespace Engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Engine
