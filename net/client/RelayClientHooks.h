#pragma once
// What the relay client asks of the subsystems above it: the dialog manager's notice
// box, the match chat's log, the match pause, the automatic log upload and the session counters. The
// relay client cannot call them by name (they are higher layers), so each client's
// composition root fills these hooks for its relay client (app/ClientRelayHooks: the
// session counters, the log upload, the chat log and the pause are real, the info box a stand-in
// until the dialog manager is connected). Every hook does nothing by default.
//
// Threads: MarkShouldSendLogs may run on a transport thread; the others on the main thread.
#include <string>

namespace scrivora {

class RelayClientHooks {
public:
    virtual ~RelayClientHooks() = default;

    // A high-priority info box with the UI text of the key (a relay system message).
    virtual void ShowInfoBox(const std::string& translateKey) { (void)translateKey; }
    // Leaving a relay match clears the match chat's log.
    virtual void ClearChatLog() {}
    // Whether the running match is paused; a buffered leave waits until it is not.
    virtual bool MatchPaused() { return false; }
    // A bad payload asks for the session's log to be uploaded. Any thread.
    virtual void MarkShouldSendLogs(const std::string& reason) { (void)reason; }
    // Adds to a named counter of the running session.
    virtual void AddSessionStat(const std::string& name, int amount) {
        (void)name;
        (void)amount;
    }
};

}  // namespace scrivora
