#pragma once
// The UI kit's pointer and primary input, its log-upload flag, its shutdown query and its
// prompt box on one client's drawing input, logging, start-up state and dialogs.
namespace scrivora {

class ClientApp;
class ClientStartup;
struct UiKitContext;

void ConnectUiKitInput(UiKitContext& kit, ClientApp& app, ClientStartup& startup);

}  // namespace scrivora
