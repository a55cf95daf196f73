#pragma once
// Chain matches between peers over the in-memory relay, with message-level scripted
// clients: each peer answers its own applied state once per step through its send
// controller (a word index or a typed word, the answer to a proposal, a drawing and its
// final hash, a guess, a vote, the curation choice), unless the script keeps it silent.
// The host's round end is recorded (which chain was presented, in order).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "modes/chain/ChainRoundManager.h"
#include "testsupport/match/ModeMatchRig.h"

namespace scrivora::chain_test {

inline const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

void DeclareOnce();

struct BotScript {
    // Peers that never answer, and a test of the moment (peer, its state) for silence.
    std::set<std::string> silent;
    std::function<bool(const std::string& self, const ChainModeState&)> silentNow;
    std::function<std::string(const std::string& self, const ChainModeState&)> typedWord;
    std::function<bool(const std::string& self)> accept;
    std::function<std::string(const std::string& self, const ChainModeState&)> guess;
    std::function<bool(const std::string& voter, std::uint8_t starter)> vote;
    // The chain position the starter picks; the default is the first drawing by another.
    std::function<std::int32_t(const std::string& self, const ChainSummary&)> curate;
    // Words, decisions, guesses and drawings go through each peer's own player object (its
    // stroke stream, final record and hash) instead of straight to the send controller.
    bool viaPlayer = false;
};

struct Presented {
    std::uint32_t round = 0;
    std::uint8_t starter = 0;
    bool operator==(const Presented&) const = default;
};

class ChainRig : public testsupport::ModeMatchRig<ChainRoundManager, ChainModeHooks> {
public:
    explicit ChainRig(const std::vector<std::string>& ids);
    ~ChainRig() override;

    // Every peer loads the Chain match scene with the same settings (4 rounds of 60 s
    // drawing and 30 s guessing unless tweaked).
    void Start(const std::function<void(GameSpec&)>& tweak = {}, const ChainModeHooks& hooks = {});
    // The same with each peer's own hooks (a streaming host beside players who do not stream).
    void StartWith(const std::function<void(GameSpec&)>& tweak,
                   const std::function<ChainModeHooks(const std::string&)>& hooksOf,
                   const std::vector<std::string>& loading = {});
    // The host's scene goes, it leaves the relay and `next` becomes host; the new host then
    // drops the old one for good (the drop-out handling's call).
    void LoseHost(const std::string& next);

    std::string IdOf(std::uint8_t idx);

    BotScript script;
    std::vector<Presented> presented;
    // The host's round-end steps in order: (starter, sub-phase), each change once.
    std::vector<std::pair<std::uint8_t, ChainModeMessages::RoundEndSubPhase>> steps;
    // Every peer's steps answered so far ("phase/round/turn/sub/starter").
    std::map<std::string, std::set<std::string>> answered;

private:
    void Act(testsupport::MatchPeer& peer) override;
    // Records the host's round-end steps and presented chains.
    void Observe() override;
};

}  // namespace scrivora::chain_test
