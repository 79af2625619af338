#include "engine/platform/Clipboard.h"

#include "engine/runtime/Runtime.h"

namespace Engine {

std::string Clipboard::GetText() { return Runtime::Current().clipboard().GetText(); }
void Clipboard::SetText(std::string_view text) { Runtime::Current().clipboard().SetText(text); }
bool Clipboard::CanPaste() { return Runtime::Current().clipboard().HasText(); }

}  // namespace Engine
