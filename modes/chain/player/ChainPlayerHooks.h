#pragma once
// What the local Chain player asks of services above the match framework: the music, the
// saved-match store, the auto-save setting, the finished-match count, the ending
// ceremony, the in-match chat, the text moderation and the word list. The composition
// root fills them; the finished-match count is required (it drives the unlocks and quests),
// the others still do nothing when empty (or answer their stand-in value). Main thread only.
#include "core/RequiredHook.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/ending/EndingPlayerInfo.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {

class ChainSummary;

// The persisted image auto-save choice (MenuGameSettings.AutosaveImage).
enum class ChainAutosave : std::uint8_t { Off = 0, Own = 1, All = 2 };

struct ChainPlayerHooks {
    // BGMProvider: stop, the guessing song and the word-choice song for a phase timer.
    RequiredHook<void()> stopMusic{"ChainPlayerHooks", "stopMusic"};
    RequiredHook<void(const SyncedTimerState&)> playGuessSong{"ChainPlayerHooks", "playGuessSong"};
    RequiredHook<void(const SyncedTimerState&)> playChoiceSong{"ChainPlayerHooks", "playChoiceSong"};

    // MatchDAO.StartOrSetChain for a finished turn's summaries (round, word list name,
    // pixel-art canvas width and height or -1): called at every guessing turn and again
    // at the presentation, so the store treats repeats of a round as one.
    RequiredHook<void(std::uint32_t round, const std::string& wordListName,
                      const std::vector<std::shared_ptr<ChainSummary>>& summaries, std::int32_t width,
                      std::int32_t height)>
        startOrSetChain{"ChainPlayerHooks", "startOrSetChain"};
    // MatchDAO.ExportImagesFromCurrentMatch with the player's own images.
    RequiredHook<void()> exportOwnImages{"ChainPlayerHooks", "exportOwnImages"};
    // The persisted auto-save setting (stand-in: Off).
    RequiredHook<ChainAutosave()> autosaveSetting{"ChainPlayerHooks", "autosaveSetting"};

    // GamesPlayedTracker: one more finished Chain match.
    RequiredHook<void()> countFinishedChainMatch{"ChainPlayerHooks", "countFinishedChainMatch"};
    // The ending ceremony with the final entries; wasDisconnected after a reconnection.
    // Optional: empty, the Chain scene starts its own ending.
    OptionalHook<void(const std::vector<EndingPlayerInfo>&, bool wasDisconnected)> startEnding;
    // Removes the in-match chat at the match end.
    // Optional: empty, the Chain scene destroys its own in-match chat.
    OptionalHook<void()> destroyIngameChat;

    // ContentModerationManager.GreenLightString of the own guess (when text moderation
    // applies to this client).
    // Optional: empty, the Chain scene's own moderation green light.
    OptionalHook<void(const std::string&)> greenLightOwnText;

    // A random word of the match's list for the word-typing prompt's dice.
    RequiredHook<std::string()> randomWord{"ChainPlayerHooks", "randomWord"};
    // Required: an audience word's head shows the character its author's name maps to
    // (CharacterDictionary.GetFreeCharFromUsername; empty answer: the default head).
    RequiredHook<std::string(const std::string&)> characterFromName{"ChainPlayerHooks", "characterFromName"};
    // The UI button click sound.
    RequiredHook<void()> buttonClickSound{"ChainPlayerHooks", "buttonClickSound"};
};

}  // namespace scrivora
