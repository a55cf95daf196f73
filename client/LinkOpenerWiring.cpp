// Gives LinkOpener (the main menu's link buttons, the creator-code page) the client's
// button click and its design events, so a tracked link reaches the analytics.
#include "client/LinkOpenerWiring.h"

#include <utility>

#include "core/PlatformIntegration.h"
#include "core/RequiredHook.h"

namespace scrivora {

void ConnectLinkOpener(std::function<void()> playButtonClick, DesignEvents& design) {
    LinkServices links;
    links.playButtonClick = std::move(playButtonClick);
    links.design = &design;
    LinkOpener::SetServices(std::move(links));
}

void ListLinkOpenerWiring(WiringGaps& gaps) { gaps.Check(LinkOpener::Services().playButtonClick); }

}  // namespace scrivora
