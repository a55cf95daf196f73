#pragma once
// Stand-ins that fill the relay client's hooks until the subsystems they stand for exist.
// Each client's context has its own, so two clients never share what they record.
// Main thread, except MarkShouldSendLogs (any thread).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "net/client/RelayClientHooks.h"

namespace scrivora {

class RelayClientStandIns final : public RelayClientHooks {
public:
    // Stands for the dialog manager's info box: logs the text key and keeps it.
    void ShowInfoBox(const std::string& translateKey) override;
    // Stands for the match chat: counts the clears of its log.
    void ClearChatLog() override;
    // Stands for the automatic log upload: keeps the reasons it was asked for.
    void MarkShouldSendLogs(const std::string& reason) override;
    // Stands for the session statistics: keeps the counters, reports nothing.
    void AddSessionStat(const std::string& name, int amount) override;

    std::vector<std::string> ShownInfoBoxes() const;
    int ChatLogClears() const;
    std::vector<std::string> LogUploadReasons() const;
    int SessionStat(const std::string& name) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> infoBoxes_;
    int chatLogClears_ = 0;
    std::vector<std::string> logUploadReasons_;
    std::map<std::string, int> sessionStats_;
};

}  // namespace scrivora
