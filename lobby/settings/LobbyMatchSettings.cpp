// The host's last match choices in the preference store, written only when confirmed.
#include "lobby/settings/LobbyMatchSettings.h"

#include <algorithm>

namespace scrivora {
namespace {

// Typed getters and setters are mapped onto a store of strings and integers. The checks sit on the
// reading side: getters supply the default, clamp some numbers and reject unknown enumeration
// texts, while setters store what they are given. Most setters raise the change event after the
// write, so a listener that reads back sees the new value; the ones for own words, game mode and
// anonymous voting stay silent.
template <NamedEnum T>
T ReadEnum(const platform::KeyValueStore& store, const char* key, T fallback) {
    const auto text = store.GetString(key);
    if (!text) return fallback;
    const auto parsed = ParseEnum<T>(*text);
    // Parsing alone is not enough: a value that parses but is no defined member also gives the
    // fallback.
    return parsed && IsDefinedEnumValue(*parsed) ? *parsed : fallback;
}

}  // namespace

bool LobbyMatchSettings::ReadBool(const char* key, bool fallback) const {
    const auto v = store_.GetInt(key);
    // Any stored number other than 0 reads as true; the fallback applies only when the key is
    // absent.
    return v ? *v != 0 : fallback;
}

void LobbyMatchSettings::WriteBool(const char* key, bool v, bool notify) { WriteInt(key, v ? 1 : 0, notify); }

void LobbyMatchSettings::WriteInt(const char* key, std::int32_t v, bool notify) {
    store_.SetInt(key, v);
    if (notify) InformChange();
}

GameColorMode LobbyMatchSettings::PColorMode() const { return ReadEnum(store_, kColorMode, GameColorMode::RGB); }
void LobbyMatchSettings::PColorMode(GameColorMode v) {
    store_.SetString(kColorMode, EnumToString(v));
    InformChange();
}
GameSpecialMode LobbyMatchSettings::PSpecialMode() const {
    return ReadEnum(store_, kSpecialMode, GameSpecialMode::Normal);
}
void LobbyMatchSettings::PSpecialMode(GameSpecialMode v) {
    store_.SetString(kSpecialMode, EnumToString(v));
    InformChange();
}
// The two times are returned as stored, without a clamp.
std::int32_t LobbyMatchSettings::PGameTime() const { return store_.GetInt(kGameTime, 60); }
void LobbyMatchSettings::PGameTime(std::int32_t v) { WriteInt(kGameTime, v, true); }
std::int32_t LobbyMatchSettings::PGuessTime() const { return store_.GetInt(kGuessTime, 30); }
void LobbyMatchSettings::PGuessTime(std::int32_t v) { WriteInt(kGuessTime, v, true); }
// A stored 9 reads as 6 and a stored -9 as -6.
std::int32_t LobbyMatchSettings::PChainLength() const { return std::clamp(store_.GetInt(kChainLength, 0), -6, 6); }
void LobbyMatchSettings::PChainLength(std::int32_t v) { WriteInt(kChainLength, v, true); }
std::int32_t LobbyMatchSettings::PRoundCount() const { return std::clamp(store_.GetInt(kRoundCount, 3), 1, 5); }
void LobbyMatchSettings::PRoundCount(std::int32_t v) { WriteInt(kRoundCount, v, true); }
bool LobbyMatchSettings::PMultiBrush() const { return ReadBool(kMultiBrush, true); }
void LobbyMatchSettings::PMultiBrush(bool v) { WriteBool(kMultiBrush, v, true); }
bool LobbyMatchSettings::PFastMode() const { return ReadBool(kFastMode, false); }
void LobbyMatchSettings::PFastMode(bool v) { WriteBool(kFastMode, v, true); }
// The clamp keeps the result within the sizes GetPAOptionKey accepts: a stored 7 reads as 3, where
// the raw number would make it throw.
std::int32_t LobbyMatchSettings::PPAGranularity() const { return std::clamp(store_.GetInt(kPAGranularity, 1), 0, 3); }
void LobbyMatchSettings::PPAGranularity(std::int32_t v) { WriteInt(kPAGranularity, v, true); }
bool LobbyMatchSettings::PAllowPlayerWords() const { return ReadBool(kAllowPlayerWords, false); }
void LobbyMatchSettings::PAllowPlayerWords(bool v) { WriteBool(kAllowPlayerWords, v, false); }
GameMode LobbyMatchSettings::PGameMode() const { return ReadEnum(store_, kGameMode, GameMode::Chain); }
// Writes to the store directly, so no change event follows, unlike the other two enumerations.
void LobbyMatchSettings::PGameMode(GameMode v) { store_.SetString(kGameMode, EnumToString(v)); }
bool LobbyMatchSettings::PAnonymousVote() const { return ReadBool(kAnonymousVote, false); }
void LobbyMatchSettings::PAnonymousVote(bool v) { WriteBool(kAnonymousVote, v, false); }

BrushOptions LobbyMatchSettings::CreateBrushOptionsFromPersisted() const {
    // Built through the getters, so defaults and fallbacks apply: an empty store gives RGB,
    // Normal, 60, several brushes, no fast mode and a guess time of 30. Options not set here keep
    // the defaults of BrushOptions.
    BrushOptions options;
    options.ColorMode = PColorMode();
    options.StrokeMode = PSpecialMode();
    options.STime = PGameTime();
    options.MultipleBrushes = PMultiBrush();
    options.FastMode = PFastMode();
    options.SGuessTime = PGuessTime();
    return options;
}

}  // namespace scrivora
