// The streamer's options over one client's store; the keys, defaults and clamps are those of
// the stored files.
#include "streaming/StreamerOptions.h"

#include <algorithm>

namespace scrivora {

namespace {

// The floor is ten seconds: 3 and 10 both read as 10, while 11 and above pass unchanged. There is
// no upper bound.
std::int32_t AtLeastTen(std::int32_t seconds) { return seconds < 11 ? 10 : seconds; }
// A stored 0 or a negative count reads as 1, and 12000 reads as 9999.
std::int32_t GuessRange(std::int32_t count) { return std::clamp(count, 1, 9999); }

}  // namespace

// The key ties a setting to the value already on disk, so renaming one makes clients fall back to
// the default given beside it.
StreamerOptions::StreamerOptions(platform::KeyValueStore& store)
    : WhisperVoteGameModifiers(store, "pp_swgamemode", false),
      WhisperViewerSuggestWords(store, "pp_swsuggest", false),
      WhisperViewerVoteIfMatch(store, "pp_swvotema", false),
      WhisperViewerInAccolades(store, "pp_swacco", false),
      WhisperInteractionTime(store, "pp_swinter", 30, PersistentInt::Sanitizer(AtLeastTen)),
      StageVoteGameModifiers(store, "pp_ssgamemode", false),
      StageViewersCanGuess(store, "pp_sscanguess", false),
      StageViewerInAccolades(store, "pp_ssacco", false),
      StageInteractionTime(store, "pp_ssinter", 30, PersistentInt::Sanitizer(AtLeastTen)),
      StageMaxGuesses(store, "pp_ssmg", 20, PersistentInt::Sanitizer(GuessRange)) {}

// Returns a copy, so an option changed later shows only in the next call. The accolade option is
// not carried over.
ChainStreamingSettings StreamerOptions::ChainSettings() const {
    ChainStreamingSettings settings;
    settings.WhisperVoteGameModifiers = WhisperVoteGameModifiers.Value();
    settings.WhisperViewerSuggestWords = WhisperViewerSuggestWords.Value();
    settings.WhisperViewerVoteIfMatch = WhisperViewerVoteIfMatch.Value();
    settings.WhisperInteractionTime = WhisperInteractionTime.Value();
    return settings;
}

// The maximum is filled in even when guessing is switched off, so a reader must check
// StageViewersCanGuess as well. Both integers arrive already clamped.
SyncStreamingSettings StreamerOptions::SyncSettings() const {
    SyncStreamingSettings settings;
    settings.StageVoteGameModifiers = StageVoteGameModifiers.Value();
    settings.StageViewersCanGuess = StageViewersCanGuess.Value();
    settings.StageInteractionTime = StageInteractionTime.Value();
    settings.StageMaxGuesses = StageMaxGuesses.Value();
    return settings;
}

}  // namespace scrivora
