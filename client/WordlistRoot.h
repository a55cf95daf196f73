#pragma once
// The client's word lists: the registry of lists on the device, the row badges' registry
// and the word-list hub's client, with the hooks of the word loader (a host's list found
// on the device, else fetched from the hub) and of the lobby (the local copy a non-host
// player can view) filled from them. Main thread of the client only.
#include <memory>
#include <string>

#include "match/words/WordLoader.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/HttpClient.h"
#include "sketchbook/wordlists/WordlistFlag.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistRegistry.h"

namespace scrivora {

struct WordlistRootDependencies {
    platform::HttpClient& http;
    // The hub's base address (scheme, host, port); empty: downloads fail at once.
    std::string hubAddress;
    std::function<WordlistHubIdentity()> identity;
    // The object kept across scenes whose component runs the loader's downloads.
    platform::SceneObject& persistent;
    WordLoader& words;
    // The client's file layout: its own lists and the cached downloads.
    ZoIO& files;
};

class WordlistRoot {
public:
    explicit WordlistRoot(WordlistRootDependencies dependencies);
    ~WordlistRoot();
    WordlistRoot(const WordlistRoot&) = delete;
    WordlistRoot& operator=(const WordlistRoot&) = delete;

    // Fills the word loader's findLocalList and fetchFromHub (emptied again when this root goes).
    void InstallLoaderHooks(WordLoaderHooks& hooks);
    bool HasWordlistLocally(const std::string& id) const { return registry.HasWordlistLocally(id) != nullptr; }

    WordlistRegistry registry;
    WordlistFlagRegistry flags;
    WordlistHubConnector hub;

private:
    platform::Handle<platform::Component> steps_;
    WordLoaderHooks* hooks_ = nullptr;
};

}  // namespace scrivora
