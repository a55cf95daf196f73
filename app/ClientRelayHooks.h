#pragma once
// The hooks one client's relay client calls: lost connections count in the client's
// SessionStatsLog, a bad payload flags the client's automatic log upload, a relay notice
// opens an info box of the client's dialog manager once it is connected, and leaving a
// relay match clears the client's chat log and a buffered leave waits out the match
// pause, once the composition root connected them.
//
// The relay client may flag a log upload from a transport thread, so the reason is posted
// to the main thread the upload was connected on; before the upload is connected (and
// after it went) a reason is only logged. The connection handler keeps these hooks for
// its threads, so they may outlive the client's other objects: everything they reach is
// shared or disconnected first.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/RelayClientStandIns.h"
#include "app/services/SessionStatsLog.h"
#include "platform/runtime/MainThreadQueue.h"
#include "core/RequiredHook.h"

namespace scrivora {

class ClientRelayHooks final : public RelayClientStandIns {
public:
    using LogUpload = std::function<void(const std::string& reason)>;

    explicit ClientRelayHooks(std::shared_ptr<SessionStatsLog> stats) : stats_(std::move(stats)) {}

    // Reasons go to `upload`, run on `mainThread`, from now on; once DisconnectLogUpload
    // was called it never runs again, not even for a reason already queued.
    void ConnectLogUpload(platform::MainThreadQueue& mainThread, LogUpload upload);
    void DisconnectLogUpload();
    // Relay notices open `show` (the dialog manager's info box) from now on, until
    // DisconnectInfoBox; before and after, the stand-in records them.
    void ConnectInfoBox(std::function<void(const std::string& translateKey)> show);
    void DisconnectInfoBox();

    // Leaving a relay match runs `clear` (the match framework's chat log) from now on,
    // until DisconnectChatLog; before and after it does nothing.
    void ConnectChatLog(std::function<void()> clear);
    void DisconnectChatLog();
    // Whether the match is paused, asked of `paused` (the match framework's pause) from
    // now on; before and after: not paused.
    void ConnectMatchPause(std::function<bool()> paused);

    void ShowInfoBox(const std::string& translateKey) override;
    void ClearChatLog() override;
    bool MatchPaused() override;

    void MarkShouldSendLogs(const std::string& reason) override;
    void AddSessionStat(const std::string& name, int amount) override;

private:
    struct Connection {
        platform::MainThreadQueue* mainThread = nullptr;
        std::shared_ptr<LogUpload> upload;  // posted actions hold it weakly
    };

    const std::shared_ptr<SessionStatsLog> stats_;
    std::mutex mutex_;
    Connection connection_;
    // Optional: connected only while the client's dialog manager lives; before and after,
    // the stand-in records the notice.
    OptionalHook<void(const std::string&)> infoBox_;
    // Optional: connected only while the match framework lives; before and after there is
    // no chat log to clear.
    OptionalHook<void()> clearChatLog_;
    // Optional: connected only while the match framework lives; before and after no match
    // holds a pause.
    OptionalHook<bool()> matchPaused_;
};

}  // namespace scrivora
