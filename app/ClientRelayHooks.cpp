// Connects the relay client's hooks to this client's log upload and info box, posting onto the main
// thread; unconnected hooks fall back to the stand-ins.
#include "app/ClientRelayHooks.h"

#include "core/log/LogHelper.h"

namespace scrivora {

void ClientRelayHooks::ConnectLogUpload(platform::MainThreadQueue& mainThread, LogUpload upload) {
    std::lock_guard lock(mutex_);
    // This member is the only lasting owner of the upload, so connecting again also retires the
    // previous one: actions still queued for it find their weak pointer expired.
    connection_ = Connection{&mainThread, std::make_shared<LogUpload>(std::move(upload))};
}

void ClientRelayHooks::DisconnectLogUpload() {
    std::lock_guard lock(mutex_);
    // Clears both halves: the null queue sends later reasons to the log, and dropping the upload
    // turns actions already queued into no-ops.
    connection_ = {};
}

void ClientRelayHooks::ConnectInfoBox(std::function<void(const std::string&)> show) {
    std::lock_guard lock(mutex_);
    infoBox_ = std::move(show);
}

void ClientRelayHooks::DisconnectInfoBox() {
    std::lock_guard lock(mutex_);
    infoBox_ = {};
}

void ClientRelayHooks::ConnectChatLog(std::function<void()> clear) {
    std::lock_guard lock(mutex_);
    clearChatLog_ = std::move(clear);
}

void ClientRelayHooks::DisconnectChatLog() {
    std::lock_guard lock(mutex_);
    clearChatLog_ = {};
}

void ClientRelayHooks::ClearChatLog() {
    std::function<void()> clear;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock but called after its release: std::mutex is not recursive, so a
        // callback that connects or disconnects a hook would otherwise deadlock.
        clear = clearChatLog_;
    }
    if (clear) clear();
}

void ClientRelayHooks::ConnectMatchPause(std::function<bool()> paused) {
    std::lock_guard lock(mutex_);
    matchPaused_ = std::move(paused);
}

bool ClientRelayHooks::MatchPaused() {
    std::function<bool()> paused;
    {
        std::lock_guard lock(mutex_);
        paused = matchPaused_;
    }
    return paused && paused();
}

void ClientRelayHooks::ShowInfoBox(const std::string& translateKey) {
    std::function<void(const std::string&)> show;
    {
        std::lock_guard lock(mutex_);
        show = infoBox_;
    }
    if (show) show(translateKey);
    else
        RelayClientStandIns::ShowInfoBox(translateKey);
}

void ClientRelayHooks::MarkShouldSendLogs(const std::string& reason) {
    // Held across the check and the Post, so a disconnect on another thread cannot clear the queue
    // pointer between them.
    std::lock_guard lock(mutex_);
    if (connection_.mainThread == nullptr) {
        LogHelper::Warn("Log upload asked for before it exists: " + reason);
        return;
    }
    std::weak_ptr<LogUpload> upload = connection_.upload;
    // The reason is captured by value because the caller's string may be gone when the action
    // runs; locking the weak pointer keeps the upload alive during the call.
    connection_.mainThread->Post([upload, reason] {
        if (auto target = upload.lock()) (*target)(reason);
    });
}

void ClientRelayHooks::AddSessionStat(const std::string& name, int amount) { stats_->AddInt(name, amount); }

}  // namespace scrivora
