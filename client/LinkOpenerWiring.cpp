// Gives LinkOpener (the main menu's link buttons, the creator-code page) the client's
// button click, its design events and its URL opener, so a tracked link reaches the analytics.
#include "client/LinkOpenerWiring.h"

#include <utility>

#include "core/PlatformIntegration.h"
#include "core/RequiredHook.h"

namespace scrivora {

void ConnectLinkOpener(std::function<void()> playButtonClick, DesignEvents& design,
                       std::shared_ptr<IUrlOpener> opener) {
    LinkServices links;
    links.playButtonClick = std::move(playButtonClick);
    links.openUrl = [opener = std::move(opener)](const std::string& url) { return UrlOpener::OpenUrl(*opener, url); };
    links.design = &design;
    LinkOpener::SetServices(std::move(links));
}

void ListLinkOpenerWiring(WiringGaps& gaps) {
    gaps.Check(LinkOpener::Services().playButtonClick, LinkOpener::Services().openUrl);
}

}  // namespace scrivora
