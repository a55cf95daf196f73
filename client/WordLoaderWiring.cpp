// Answers whether the local player hosts the match, and connects the word loader's random word.
#include "client/WordLoaderWiring.h"

#include "client/LobbyFlow.h"
#include "client/OnlineServices.h"
#include "match/words/WordLoader.h"

namespace scrivora {

std::optional<bool> LocalPlayerHostsMatch(LobbyFlow* lobby, OnlineServices* online) {
    if (lobby == nullptr || online == nullptr) return std::nullopt;
    const std::optional<SkiffPresence> host = lobby->Match().GetHostPresence();
    if (!host) return std::nullopt;
    const auto& own = online->network.PlayfabUser;
    return own && !own->PlayfabTitleUserId.empty() && host->PlayfabUserId == own->PlayfabTitleUserId;
}

void ConnectRandomWord(RequiredHook<std::string()>& randomWord, WordLoader* words) {
    if (words != nullptr) randomWord = [words] { return words->GetRandomWord(); };
}

}  // namespace scrivora
