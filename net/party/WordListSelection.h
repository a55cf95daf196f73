#pragma once
// What the lobby, the match settings and the reconnection sequence ask of the word loader,
// which sits above them in the match framework: follow the host's list, the active list's
// id, and the built-in list of the interface language. The composition root installs the
// match framework's implementation per client (Install, with the client bound); until
// then the default does nothing and names no list.
#include <memory>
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

    // The bound client's selection (core's ClientServices), or the do-nothing default.
    static WordListSelection& Current();
    // Installs the bound client's selection; nullptr restores the default.
    static void Install(std::shared_ptr<WordListSelection> selection);
};

}  // namespace scrivora
