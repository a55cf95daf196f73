// Repairs a confirmed settings record per mode, changing combinations the mode cannot play.
#include "lobby/settings/ModeSwitchValidator.h"

#include <charconv>

namespace scrivora {
namespace {

// Chooses a shared, stateless validator by mode, which then edits the record in place. Lobby
// drawing and ML turn pixel art back to normal and keep other stroke modes; ML also loads another
// word list when the id is not a built-in one.
constexpr std::int32_t kBuiltInIdLimit = 20;

void LeavePixelArt(GameSpec& spec) {
    if (spec.BrushOptions.StrokeMode == GameSpecialMode::PixelArt)
        spec.BrushOptions.StrokeMode = GameSpecialMode::Normal;
}

}  // namespace

bool IsBuiltInWordlistId(std::string_view id) {
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
    // std::from_chars accepts no leading plus, so one is removed here: "+7" reads as 7, while
    // "++7" still fails.
    if (!id.empty() && id.front() == '+') id.remove_prefix(1);
    if (id.empty()) return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The whole text must parse: "19" passes, while "20", "7a" and a number too large for 32 bits
    // do not.
    return error == std::errc() && end == id.data() + id.size() && value < kBuiltInIdLimit;
}

void LobbyDrawingSwitchValidator::Coerce(GameSpec& spec, WordListSelection&) const { LeavePixelArt(spec); }

void MLModeSwitchValidator::Coerce(GameSpec& spec, WordListSelection& words) const {
    LeavePixelArt(spec);
    if (!IsBuiltInWordlistId(spec.WordListAssetId)) spec.LoadWordlistForCurrentLanguage(words);
}

const ModeSwitchValidator& ModeSwitchValidator::For(GameMode mode) {
    static const PassthroughSwitchValidator passthrough;
    static const LobbyDrawingSwitchValidator lobbyDrawing;
    static const MLModeSwitchValidator ml;
    switch (mode) {
        case GameMode::ML: return ml;
        case GameMode::OnlyLobbyDrawing: return lobbyDrawing;
        default: return passthrough;
    }
}

}  // namespace scrivora
