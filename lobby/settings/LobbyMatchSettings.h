#pragma once
// The host's last match choices in the preference store, one key each. Nothing is written
// until a choice is confirmed (a new key reads as its default); clamps apply when a value
// is read, so a stored 9 rounds stays 9 in the store and reads as 5. Enumerations are
// stored by member name; a text that names no member reads as the default. One per client
// over its preferences; the settings marked below raise OnPersistedValueChanged on write.
#include <cstdint>

#include "lobby/settings/GameModeNames.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class LobbyMatchSettings {
public:
    static constexpr const char* kColorMode = "colormode";
    static constexpr const char* kSpecialMode = "specialstroke";
    static constexpr const char* kGameTime = "gametimes";
    static constexpr const char* kGuessTime = "gameguesstimes";
    static constexpr const char* kChainLength = "nchainlength";
    static constexpr const char* kRoundCount = "roundcount";
    static constexpr const char* kMultiBrush = "thickbrush";
    static constexpr const char* kFastMode = "fastmode";
    static constexpr const char* kPAGranularity = "pa_granularity";
    static constexpr const char* kAllowPlayerWords = "playerwords";
    static constexpr const char* kGameMode = "gamemode";
    static constexpr const char* kAnonymousVote = "anonVote";

    explicit LobbyMatchSettings(platform::KeyValueStore& store) : store_(store) {}

    // Raised after every write of the notifying settings (all but own words, mode and
    // anonymous voting).
    platform::Event<> OnPersistedValueChanged;
    void InformChange() { OnPersistedValueChanged.Invoke(); }

    GameColorMode PColorMode() const;
    void PColorMode(GameColorMode v);
    GameSpecialMode PSpecialMode() const;
    void PSpecialMode(GameSpecialMode v);
    std::int32_t PGameTime() const;
    void PGameTime(std::int32_t v);
    std::int32_t PGuessTime() const;
    void PGuessTime(std::int32_t v);
    std::int32_t PChainLength() const;  // -6 to 6
    void PChainLength(std::int32_t v);
    std::int32_t PRoundCount() const;  // 1 to 5
    void PRoundCount(std::int32_t v);
    bool PMultiBrush() const;
    void PMultiBrush(bool v);
    bool PFastMode() const;
    void PFastMode(bool v);
    std::int32_t PPAGranularity() const;  // 0 to 3
    void PPAGranularity(std::int32_t v);
    bool PAllowPlayerWords() const;
    void PAllowPlayerWords(bool v);
    GameMode PGameMode() const;
    void PGameMode(GameMode v);
    bool PAnonymousVote() const;
    void PAnonymousVote(bool v);

    // The drawing options as the persisted settings give them.
    scrivora::BrushOptions CreateBrushOptionsFromPersisted() const;

    platform::KeyValueStore& Store() const { return store_; }

private:
    bool ReadBool(const char* key, bool fallback) const;
    void WriteBool(const char* key, bool v, bool notify);
    void WriteInt(const char* key, std::int32_t v, bool notify);

    platform::KeyValueStore& store_;
};

}  // namespace scrivora
