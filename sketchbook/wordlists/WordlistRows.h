#pragma once
// What the word-list browsers share: the receiver that shows one list (the editor or the
// phone viewer), the abstract row with its title, author, language flag, word count and
// badge, and the abstract browser with its rows' alternating backgrounds.
//
// Names, descriptions and nicks of lists come from other players through the hub: a row
// shows them only after they are stripped of markup.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "match/wordlist/ZoWordlist.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "sketchbook/wordlists/WordlistFlag.h"
#include "ui/forms/rows/SelectableZoRow.h"

namespace scrivora {

class WordlistManager;
struct WordlistWindowServices;

// Shows one list: Open(list, inEditorContext), or Open() for a new list.
class IWordlistReceiver : public platform::Component {
public:
    static constexpr char WORD_SEPARATOR = '\n';
    virtual void Open(const std::shared_ptr<ZoWordlist>& list, bool inEditorContext) = 0;
    virtual void Open() = 0;
};

// What a row asks of its client: the player's id, the UI text of a key and the flag
// picture of a language (may be empty).
struct WordlistRowServices {
    RequiredHook<std::string()> localPlayerId{"WordlistRowServices", "localPlayerId"};
    const TextLookup* uiTexts = nullptr;
    // Optional: the flag pictures come from the scene tables; a client without them shows none.
    OptionalHook<std::shared_ptr<const platform::Sprite>(Language)> languageFlag;
};

class WordlistEntry : public SelectableZoRow {
public:
    platform::Handle<platform::Image> LanguageImage;
    platform::Handle<platform::Label> Title, Author, WordCount;
    platform::Color InsufficientWordsColor{0.85f, 0.2f, 0.2f, 1};
    platform::Handle<scrivora::WordlistFlag> WordlistFlag;
    const WordlistRowServices* Services = nullptr;

    bool Own = false;

    // Shows the list's language, title, author ("You" for the player's own) and word
    // count, the count in the warning colour below the fewest words a match takes (a
    // later longer list keeps that colour).
    void Initialise(Language language, const std::string& title, const std::string& author, std::size_t wordCount,
                    const std::string& authorId);
};

class WordlistBrowser : public platform::Component {
public:
    WordlistManager* wordlistManager = nullptr;
    platform::Handle<platform::SceneObject> Parent;
    platform::Handle<platform::Button> ViewButton, SelectButton;

    bool InEditorContext = false;

    virtual void Initialize() = 0;
    virtual void InformOfContext(bool inEditorContext) { InEditorContext = inEditorContext; }
    // The active rows below Parent alternate their look, starting with the even one.
    void ColorOddEven();
    bool Initialised() const { return _initialised; }
    // The window's services (empty ones without a window) and the player's id.
    const WordlistWindowServices& Services() const;
    std::string PlayerId() const;

protected:
    // Runs Initialize once.
    void OnCreated() override;
    bool _initialised = false;
};

}  // namespace scrivora
