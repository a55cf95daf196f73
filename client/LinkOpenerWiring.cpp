// Gives LinkOpener (the main menu's link buttons, the creator-code page) the client's
// button click, its design events and its URL opener, so a tracked link reaches the analytics.
#include "client/LinkOpenerWiring.h"

#include <utility>

#include "core/ClientServices.h"
#include "core/PlatformIntegration.h"
#include "core/RequiredHook.h"

namespace scrivora {

void ConnectLinkOpener(ClientServices& client, std::function<void()> playButtonClick, DesignEvents& design) {
    LinkServices& links = client.Links();
    links.playButtonClick = std::move(playButtonClick);
    links.openUrl = [opener = client.urlOpener](const std::string& url) { return UrlOpener::OpenUrl(*opener, url); };
    links.design = &design;
}

void ListLinkOpenerWiring(WiringGaps& gaps, ClientServices& client) {
    const LinkServices& links = client.Links();
    gaps.Check(links.playButtonClick, links.openUrl);
}

}  // namespace scrivora
