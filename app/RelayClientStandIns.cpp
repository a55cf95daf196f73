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

std::vector<std::string> RelayClientStandIns::ShownInfoBoxes() const {
    std::lock_guard lock(mutex_);
    return infoBoxes_;
}

int RelayClientStandIns::ChatLogClears() const {
    std::lock_guard lock(mutex_);
    return chatLogClears_;
}

}  // namespace scrivora
