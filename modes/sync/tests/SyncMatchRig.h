#pragma once
// Sync matches between headless peers in one process over the in-memory relay, each with
// its own client context and a hand-stepped clock. With autoChoose the caller of each turn
// picks the first word once (unless the test keeps it silent); guesses are sent by the tests through the
// peer's own send controller, so every message passes the codec and the routers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/chat/ChatManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "testsupport/match/ModeMatchRig.h"

namespace scrivora::sync_test {

inline const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

void DeclareOnce();

// A chat line as the peer's log holds it.
struct SeenLine {
    std::string senderId;
    std::string text;
    bool hidden = false;
};

class SyncRig : public testsupport::ModeMatchRig<SyncRoundManager, SyncModeHooks> {
public:
    // Start plays 2 rounds of 60 s unless tweaked.
    explicit SyncRig(const std::vector<std::string>& ids);
    ~SyncRig() override;

    std::string IdOf(std::uint8_t idx);
    std::string CallerId() { return IdOf(HostState().ActivePlayerIdx()); }
    // The players other than the active one, in join order.
    std::vector<std::string> Others();

    // The peer's send controller sends its guess to the host; then one frame.
    void Guess(const std::string& id, const std::string& text);
    // The caller chooses the word at index (255: random); then one frame.
    void Choose(std::uint8_t index = 0);
    // The player lines of the peer's chat log.
    std::vector<SeenLine> LinesOf(const std::string& id);

    // Callers that never choose (they let the turn run out).
    std::set<std::string> silent;
    // The caller picks the first word on its own (off: the tests choose).
    bool autoChoose = false;

private:
    void Act(testsupport::MatchPeer& peer) override;
    std::set<std::string> chosen_;
};

}  // namespace scrivora::sync_test
