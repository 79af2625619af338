// The clipboard helpers of StringUtils, over the engine's system clipboard.

#include "engine/platform/Clipboard.h"
#include "foundation/StringUtils.h"

namespace HalvernTools::StringUtils {

void CopyToClipboard(std::string_view text) { Engine::Clipboard::SetText(std::string(text)); }

std::optional<std::string> PasteFromClipboard() {
    if (!Engine::Clipboard::CanPaste()) return std::nullopt;
    return std::string(Engine::Clipboard::GetText());
}

}  // namespace HalvernTools::StringUtils
