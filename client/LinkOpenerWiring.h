#pragma once
// The link buttons' click sound and analytics (core/PlatformIntegration.h's LinkOpener),
// apart from the headers whose streaming enumeration shares the name `Platform`.
#include <functional>

namespace scrivora {

class DesignEvents;
class WiringGaps;

// Into the bound client: the button click and the client's design events.
void ConnectLinkOpener(std::function<void()> playButtonClick, DesignEvents& design);
// The bound client's link services, for the census.
void ListLinkOpenerWiring(WiringGaps& gaps);

}  // namespace scrivora
