#pragma once
// The ending's texts in the player's language: its UI and smart texts, and the accolade
// cards' titles and descriptions from the "Accolades" table.
namespace scrivora {

class ClientApp;
struct EndingHooks;
class MatchContext;

// `match`: the client's match context, whose accolade definitions the cards read.
void ConnectEndingTexts(ClientApp& app, MatchContext& match, EndingHooks& hooks);

}  // namespace scrivora
