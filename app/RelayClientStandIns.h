#pragma once
// Stand-ins for the relay client's hooks whose subsystems do not exist yet (the dialog
// manager's info box); ClientRelayHooks builds on them and fills the rest with the real
// pieces. Each client's context has its own, so two clients never share
// what they record. Main thread.
#include <mutex>
#include <string>
#include <vector>

#include "net/client/RelayClientHooks.h"

namespace scrivora {

class RelayClientStandIns : public RelayClientHooks {
public:
    // Before the dialog manager is connected (and after it went): logs the text key and
    // keeps it.
    void ShowInfoBox(const std::string& translateKey) override;

    std::vector<std::string> ShownInfoBoxes() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> infoBoxes_;
};

}  // namespace scrivora
