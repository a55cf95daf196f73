#pragma once
// The link buttons' click sound and analytics (core/PlatformIntegration.h's LinkOpener),
// apart from the headers whose streaming enumeration shares the name `Platform`.
#include <functional>
#include <memory>

namespace scrivora {

class DesignEvents;
class IUrlOpener;
class WiringGaps;

// Into the bound client: the button click, the client's design events and its URL opener.
void ConnectLinkOpener(std::function<void()> playButtonClick, DesignEvents& design, std::shared_ptr<IUrlOpener> opener);
// The bound client's link services, for the census.
void ListLinkOpenerWiring(WiringGaps& gaps);

}  // namespace scrivora
