#pragma once
// The ending's texts in the player's language: its UI and smart texts, and the accolade
// cards' titles and descriptions from the "Accolades" table.
namespace scrivora {

class ClientApp;
struct EndingHooks;

void ConnectEndingTexts(ClientApp& app, EndingHooks& hooks);

}  // namespace scrivora
