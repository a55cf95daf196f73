// Estimates the match length in whole minutes from the settings record and player count.
#include "lobby/state/EstimatedTimeSync.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"

namespace scrivora {

// Derives a match length from the lobby's spec and shows it on a label. OnUpdate() compares the
// estimate's inputs with the last ones and, on a difference, runs EstimatedMinutes(), which uses
// EstimatedSeconds() and, for chains, ChainTurns(). A language change merely formats the stored
// minutes again. For six players, length -6 caps the turns at 4, -1 leaves 6 and 3 gives 12.
int EstimatedTimeSync::ChainTurns(int players, int chainLength) {
    if (chainLength < 0) return std::min(players, 2 * chainLength + 16);
    if (chainLength == 0) return players;
    return players + 2 * chainLength;
}

std::optional<double> EstimatedTimeSync::EstimatedSeconds(const scrivora::GameSpec& spec) {
    const int p = static_cast<int>(spec.PlayersAtStartOfGame.size());
    const int r = spec.RoundCount;
    const int d = spec.BrushOptions.STime;
    const int g = spec.BrushOptions.SGuessTime;
    switch (spec.Mode) {
        case GameMode::Chain: {
            const int t = ChainTurns(p, spec.ChainLength);
            const int k = spec.BrushOptions.FastMode ? 5 : 15;
            // Whole-number arithmetic, so each half is cut down. With 4 players, length 0, 3
            // rounds, 60 s drawing, 30 s guessing and no fast mode: (60 + 120) * 3 + 45 + 720 =
            // 1305, times 0.8 gives 1044 s, or 18 minutes.
            const long long inner = (static_cast<long long>(g) * t / 2 + static_cast<long long>(d) * t / 2) * r +
                                    15LL * r + static_cast<long long>(p) * t * k * r;
            return 0.8 * static_cast<double>(inner);
        }
        case GameMode::Sync: return static_cast<double>(static_cast<float>(p * r * d) * 0.75f);
        // 4 players, 3 rounds and 60 s give 180 + 120 = 300 s.
        case GameMode::ML: return static_cast<double>(d) * r + static_cast<double>(p) * r * 10;
        default: return std::nullopt;
    }
}

int EstimatedTimeSync::EstimatedMinutes(const scrivora::GameSpec& spec, int previous) {
    const auto seconds = EstimatedSeconds(spec);
    return seconds ? static_cast<int>(std::ceil(*seconds / 60.0)) : previous;
}

EstimatedTimeSync::EstimatedTimeSync(platform::Label* text, std::function<std::string(int)> format,
                                     platform::Event<>* languageChanged)
    : text_(text), format_(std::move(format)), languageChanged_(languageChanged) {}

// Must hold every value EstimatedSeconds() reads; one left out could change without the label
// following.
EstimatedTimeSync::Inputs EstimatedTimeSync::InputsOf(const scrivora::GameSpec& spec) {
    return {spec.PlayersAtStartOfGame.size(),
            spec.Mode,
            spec.ChainLength,
            spec.RoundCount,
            spec.BrushOptions.STime,
            spec.BrushOptions.SGuessTime,
            spec.BrushOptions.FastMode};
}

void EstimatedTimeSync::OnStarted() {
    if (languageChanged_)
        languageSubscription_ = {*languageChanged_, [this] {
                                     // Nothing is shown before a first estimate exists, which
                                     // keeps the initial 0 off the label.
                                     if (dirty_estimatedTimeHash) Show();
                                 }};
}

void EstimatedTimeSync::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const Inputs inputs = InputsOf(*spec);
    // Empty at first, so the first spec never compares equal and is always estimated. It holds the
    // input values themselves, not a hash.
    if (dirty_estimatedTimeHash == inputs) return;
    dirty_estimatedTimeHash = inputs;
    Time = EstimatedMinutes(*spec, Time);
    Show();
}

void EstimatedTimeSync::Show() {
    shown_ = format_ ? format_(Time) : std::to_string(Time);
    if (text_) text_->SetText(shown_);
}

void EstimatedTimeSync::OnDestroyed() { languageSubscription_.Reset(); }

}  // namespace scrivora
