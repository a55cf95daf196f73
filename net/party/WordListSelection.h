#pragma once
// What the lobby, the match settings and the reconnection sequence ask of the word loader,
// which sits above them in the match framework: follow the host's list, the active list's
// id, and the built-in list of the interface language. Each client's match context holds
// the match framework's implementation and the composition root hands it to its users;
// this base does nothing and names no list (a client without word lists, tests).
#include <string>

namespace scrivora {

class WordListSelection {
public:
    virtual ~WordListSelection() = default;

    // On a client, switches to the host's list (from the device, else downloaded).
    virtual void MaybeRequestWordlist(const std::string& /*id*/) {}
    virtual std::string ActiveWordlistId() const { return {}; }
    virtual std::string ActiveWordlistName() const { return {}; }
    // Makes the built-in list of the interface language active; its id and name.
    struct BuiltInList {
        std::string id;
        std::string name;
    };
    virtual BuiltInList UseBuiltInListForCurrentLanguage() { return {}; }
};

}  // namespace scrivora
