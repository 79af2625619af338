// The progress-bar helper of Utils, kept apart so the formatting core needs no UI.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/UtilsFormat.h"

namespace HalvernTools::Utils {

void ShowProgressbar(int curr, int max, Engine::Label* label, Engine::Image* progressFill) {
    if (label != nullptr) label->text = std::to_string(curr) + "/" + std::to_string(max);
    if (progressFill != nullptr) progressFill->SetFillAmount(static_cast<float>(curr) / static_cast<float>(max));
}

}  // namespace HalvernTools::Utils
