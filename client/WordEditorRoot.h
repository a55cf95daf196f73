#pragma once
// The word-editor scene of one client: the word-list window in its editor context, where
// the player creates, edits, saves, publishes, updates, withdraws and deletes own lists and
// views and subscribes to others' lists, with a way back to the main menu. Registered with
// the client's runtime; the main menu's word-list button loads it. Main thread only.
#include <filesystem>

#include "app/ClientApp.h"
#include "client/OnlineServices.h"
#include "client/WordlistRoot.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "sketchbook/wordlists/WordlistManager.h"

namespace scrivora {

struct WordEditorRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    OnlineServices& online;
    WordlistRoot& lists;
    std::filesystem::path assets;  // the scene tables and pictures (the language flags)
};

class WordEditorRoot {
public:
    explicit WordEditorRoot(WordEditorRootDependencies dependencies) : d_(std::move(dependencies)) {}

    void Register();
    // The window of the scene built last (none outside the scene).
    WordlistManager* Window() const { return window_.Get(); }

private:
    void Build();

    WordEditorRootDependencies d_;
    platform::Handle<WordlistManager> window_;
};

}  // namespace scrivora
