#include "app/RelayClientStandIns.h"

#include "core/LogHelper.h"

namespace scrivora {

void RelayClientStandIns::ShowInfoBox(const std::string& translateKey) {
    LogHelper::Debug("Info box: UIKey." + translateKey);
    std::lock_guard lock(mutex_);
    infoBoxes_.push_back(translateKey);
}

void RelayClientStandIns::ClearChatLog() {
    std::lock_guard lock(mutex_);
    ++chatLogClears_;
}

void RelayClientStandIns::MarkShouldSendLogs(const std::string& reason) {
    std::lock_guard lock(mutex_);
    logUploadReasons_.push_back(reason);
}

void RelayClientStandIns::AddSessionStat(const std::string& name, int amount) {
    std::lock_guard lock(mutex_);
    sessionStats_[name] += amount;
}

std::vector<std::string> RelayClientStandIns::ShownInfoBoxes() const {
    std::lock_guard lock(mutex_);
    return infoBoxes_;
}

int RelayClientStandIns::ChatLogClears() const {
    std::lock_guard lock(mutex_);
    return chatLogClears_;
}

std::vector<std::string> RelayClientStandIns::LogUploadReasons() const {
    std::lock_guard lock(mutex_);
    return logUploadReasons_;
}

int RelayClientStandIns::SessionStat(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = sessionStats_.find(name);
    return it == sessionStats_.end() ? 0 : it->second;
}

}  // namespace scrivora
