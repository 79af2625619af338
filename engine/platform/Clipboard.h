#pragma once

// The system clipboard. Headless it keeps the text in memory, as a real clipboard would; the
// window installs one backed by the desktop's clipboard.

#include <string>
#include <string_view>

namespace Engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    [[nodiscard]] virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
    [[nodiscard]] virtual bool HasText() const = 0;
};

class HeadlessClipboard final : public IClipboard {
public:
    [[nodiscard]] std::string GetText() const override { return text; }
    void SetText(std::string_view value) override {
        text = value;
        hasText = true;
    }
    [[nodiscard]] bool HasText() const override { return hasText; }

private:
    std::string text;
    bool hasText = false;
};

// Static facade over the current runtime's clipboard.
class Clipboard final {
public:
    [[nodiscard]] static std::string GetText();
    static void SetText(std::string_view text);
    [[nodiscard]] static bool CanPaste();
};

}  // namespace Engine
