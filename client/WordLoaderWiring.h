#pragma once
// The word loader's seams in the client: whether the local player hosts the relay match
// (a client follows the host's word list, the host keeps its own), and the prompts' dice
// drawing from the active list.
#include <optional>
#include <string>

#include "core/RequiredHook.h"

namespace scrivora {

class LobbyFlow;
class OnlineServices;
class WordLoader;

// Nothing while the lobby flow, the login or the host's presence is unknown; else whether
// the host presence's account is the own one.
std::optional<bool> LocalPlayerHostsMatch(LobbyFlow* lobby, OnlineServices* online);

// A word of the loader's active list; left empty without a loader.
void ConnectRandomWord(RequiredHook<std::string()>& randomWord, WordLoader* words);

}  // namespace scrivora
