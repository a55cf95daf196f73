#pragma once
// The link buttons' click sound and analytics (core/PlatformIntegration.h's LinkOpener),
// apart from the headers whose streaming enumeration shares the name `Platform`.
#include <functional>

namespace scrivora {

class ClientServices;
class DesignEvents;
class WiringGaps;

// Into the client's link services: the button click, the client's design events and its
// URL opener.
void ConnectLinkOpener(ClientServices& client, std::function<void()> playButtonClick, DesignEvents& design);
// The client's link services, for the census.
void ListLinkOpenerWiring(WiringGaps& gaps, ClientServices& client);

}  // namespace scrivora
