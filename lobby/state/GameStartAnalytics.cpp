// Sends the host's game-start design events in their fixed order.
#include "lobby/state/GameStartAnalytics.h"

#include "core/EnumNames.h"

namespace scrivora {

namespace {

// Turns one game record into a list of analytics strings and sends nothing itself;
// LobbyManager::OnStartMatch passes the result on one by one. A shared prefix with the mode name
// starts each event, and small helpers turn flags and the mode into text. The events follow a
// fixed sequence, with one that depends on the stroke mode and a last one that depends on the word
// list.
std::string Bool(bool value) { return value ? "True" : "False"; }

std::string ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Chain: return "Chain";
        case GameMode::Sync: return "Sync";
        case GameMode::ML: return "ML";
        case GameMode::OnlyLobbyDrawing: return "OnlyLobbyDrawing";
        case GameMode::AIBattleRoyal: return "AIBattleRoyal";
    }
    // A value without a case above is reported as its number, so the event still carries a mode.
    return std::to_string(static_cast<int>(mode));
}

}  // namespace

std::vector<std::string> GameStartDesignEvents(
    const GameSpec& spec, const std::function<std::optional<std::string>(const std::string&)>& defaultListLanguage) {
    const std::string p = "GameStart:" + ModeName(spec.Mode) + ":";
    const BrushOptions& b = spec.BrushOptions;
    std::vector<std::string> events{
        p + "PlayerCount:" + std::to_string(spec.PlayersAtStartOfGame.size()),
        p + "Settings:PlayerLimit:" + std::to_string(spec.PlayerLimit),
        p + "Settings:MinTrustScore:" + std::to_string(spec.MinTrustScore),
        p + "Modifiers:Art-Modifiers:" + EnumToString(b.StrokeMode),
    };
    // Granularity is reported for pixel art alone, so the list has 13 events in that mode and 12
    // otherwise.
    if (b.StrokeMode == GameSpecialMode::PixelArt)
        events.push_back(p + "Modifiers:PAGranularity:" + std::to_string(spec.PAGranularity));
    events.push_back(p + "Modifiers:AnonymousVoting:" + Bool(spec.AnonymousVoting));
    events.push_back(p + "Tools:MultipleBrushes:" + Bool(b.MultipleBrushes));
    events.push_back(p + "Tools:Colours:" + EnumToString(b.ColorMode));
    events.push_back(p + "Time:DrawTime:" + std::to_string(b.STime));
    events.push_back(p + "Time:GuessTime:" + std::to_string(b.SGuessTime));
    events.push_back(p + "Time:Rounds:" + std::to_string(spec.RoundCount));
    events.push_back(p + "Time:ChainLength:" + std::to_string(spec.ChainLength));
    events.push_back(p + "Time:FastMode:" + Bool(b.FastMode));
    std::optional<std::string> language;
    // An empty id or an unset lookup leaves the language empty, which is reported as a custom
    // list.
    if (!spec.WordListAssetId.empty() && defaultListLanguage) language = defaultListLanguage(spec.WordListAssetId);
    events.push_back(language ? p + "Wordlist:Default:" + *language : p + "Wordlist:Custom");
    return events;
}

}  // namespace scrivora
