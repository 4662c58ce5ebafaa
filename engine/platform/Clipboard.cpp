/*
 * Uses the installed clipboard only when both its functions are set, otherwise the engine's own
 * text, which a self-registering module clears on reset.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/Engine.h"

namespace {
struct ClipboardReset : EngineModule {
    ClipboardReset() { Engine::RegisterModule(this); }
    void OnReset() override { Clipboard::ResetText(); }
} clipboardReset;
} // namespace

void Clipboard::SetText(std::string_view text) {
    if (system_.set && system_.get) {
        system_.set(std::string(text));
        return;
    }
    own_ = text;
}

std::string Clipboard::GetText() {
    if (system_.set && system_.get) return system_.get();
    return own_;
}
