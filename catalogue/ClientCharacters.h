#pragma once
// One client's characters, as the composition root builds them: the content loader over the
// game's assets folder, the dictionary over the shared catalogue, and the game-count
// unlocks over the client's games-played counters and preferences. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "catalogue/ContentLoading.h"

namespace scrivora {

class ClientCharacters {
public:
    // `catalogue` is loaded once per process (LoadCatalogueFile) and shared; the queue, the
    // counters and the store outlive this object.
    ClientCharacters(std::shared_ptr<const CharacterCatalogue> catalogue, const std::filesystem::path& assetsFolder,
                     platform::MainThreadQueue& queue, const GamesPlayedTracker& games,
                     platform::KeyValueStore& preferences)
        : content_(assetsFolder, queue), dictionary_(std::move(catalogue), content_), unlocks_(games, preferences) {}

    // At start-up: starts the fallback preload on a component kept across scene loads.
    void Start(platform::Component& owner, std::string gu355Head = {}) {
        dictionary_.Start(owner, std::move(gu355Head));
    }

    FileContentLoader& Content() { return content_; }
    CharacterDictionary& Dictionary() { return dictionary_; }
    AvatarUnlockHelper& Unlocks() { return unlocks_; }

private:
    FileContentLoader content_;
    CharacterDictionary dictionary_;
    AvatarUnlockHelper unlocks_;
};

}  // namespace scrivora
