#pragma once

// A module settings asset's holder of one window template. Only the template is used at run
// time; title and defaultPath are the editor's caption and the place a new template goes.

#include <string>

#include "engine/base/Handle.h"

namespace HalvernTools {

template <class T>
class WindowTemplateSettings {
public:
    virtual ~WindowTemplateSettings() = default;

    // Serialised as "template" (a keyword in C++).
    Engine::Handle<T> windowTemplate;

    [[nodiscard]] virtual std::string title() const = 0;
    [[nodiscard]] virtual std::string defaultPath() const = 0;
};

}  // namespace HalvernTools
