#pragma once
// What a word-list window asks of its client, the same in the lobby and in the word
// editor: texts, boxes, the player's name and id, the clock, the issue tracker, the hub,
// the lists on the device and their language flags. The lobby adds its settings record.
#include <filesystem>

#include "app/ClientApp.h"
#include "client/OnlineServices.h"
#include "client/WordlistRoot.h"
#include "core/RequiredHook.h"
#include "sketchbook/wordlists/WordlistManager.h"

namespace scrivora {

// `assets` holds the scene tables (the language flags) and their pictures; a folder
// without them leaves the rows without flags.
WordlistWindowServices WordlistWindowServicesOf(ClientApp& app, OnlineServices& online, WordlistRoot& lists,
                                                const std::filesystem::path& assets);

// The required seams of a window's services, for the census.
void ListWordlistWiring(const WordlistWindowServices& services, WiringGaps& gaps);

}  // namespace scrivora
