/*
 * Forwards each static call to the clipboard object held by the current PlatformState, looked up
 * anew every time.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/PlatformState.h"

namespace Engine {

std::string Clipboard::GetText() { return PlatformState::Current().clipboard->GetText(); }
void Clipboard::SetText(std::string_view text) { PlatformState::Current().clipboard->SetText(text); }
bool Clipboard::CanPaste() { return PlatformState::Current().clipboard->HasText(); }

}  // namespace Engine
