// Records the info boxes the relay asked for while the dialog manager is not wired, so tests can
// see them.
#include "app/RelayClientStandIns.h"

#include "core/log/LogHelper.h"

namespace scrivora {

void RelayClientStandIns::ShowInfoBox(const std::string& translateKey) {
    LogHelper::Debug("Info box: UIKey." + translateKey);
    std::lock_guard lock(mutex_);
    infoBoxes_.push_back(translateKey);
}

std::vector<std::string> RelayClientStandIns::ShownInfoBoxes() const {
    std::lock_guard lock(mutex_);
    return infoBoxes_;
}

}  // namespace scrivora
