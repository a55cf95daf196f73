#pragma once
// The lobby label that estimates in whole minutes how long the match takes with the
// current settings and player count. It reads the lobby's record on every peer, so host
// and clients show the same figure, and recomputes only when an input changed. Main thread
// only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "platform/runtime/Callback.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Event.h"

namespace scrivora::platform {
class Label;
}

namespace scrivora {

class EstimatedTimeSync final : public LobbyPartyBehaviour {
public:
    // Turns of a chain with p players and chain length L.
    static int ChainTurns(int players, int chainLength);
    // Seconds of a match with these settings; nothing for modes without an estimate.
    static std::optional<double> EstimatedSeconds(const scrivora::GameSpec& spec);
    // Minutes, rounded up; the previous figure for modes without an estimate.
    static int EstimatedMinutes(const scrivora::GameSpec& spec, int previous);

    // format: the text of "MinutesApprox" with the argument time; languageChanged: raised
    // when the UI language changes (may be null).
    EstimatedTimeSync(platform::Label* text, std::function<std::string(int minutes)> format,
                      platform::Event<>* languageChanged = nullptr);

    int Time = 0;
    const std::string& ShownText() const { return shown_; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    using Inputs = std::tuple<std::size_t, GameMode, int, int, int, int, bool>;
    static Inputs InputsOf(const scrivora::GameSpec& spec);
    void Show();

    platform::Label* text_;
    Callback<std::string(int)> format_;
    platform::Event<>* languageChanged_;
    platform::Event<>::Scoped languageSubscription_;
    std::optional<Inputs> dirty_estimatedTimeHash;
    std::string shown_;
};

}  // namespace scrivora
