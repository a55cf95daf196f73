#pragma once
// The receiver that shows one word list. For the player's own list in the editor context
// the editor is a form: it cleans the words (see WordlistValidation.h), counts them, checks
// title and description and tells the editor buttons whether the list may go to the hub;
// after an upload it highlights the words the hub restricted or blocked. Any other list,
// or any list in the lobby, opens read-only with numbered words and the subscribe buttons.
// The phone viewer is a lighter read-only form that never starts a new list.
//
// The editor holds the registry's record itself: a validation writes title, description
// and words into it at once. Names, descriptions and words of other players' lists reach
// rich text only sanitised. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistRows.h"
#include "ui/forms/readonly/ReadOnlyHub.h"
#include "ui/forms/rows/SmallControls.h"

namespace scrivora {

class LocalWordlistBrowser;
class WordlistCodeDialogue;
class WordlistEditor;
struct WordlistWindowServices;

class EditorWordCounter final : public platform::Component {
public:
    platform::Color TextColorEnoughWords{0.1f, 0.45f, 0.15f, 1}, BGColorEnoughWords{0.75f, 0.92f, 0.75f, 1};
    platform::Color TextColorNotEnoughWords{0.6f, 0.1f, 0.1f, 1}, BGColorNotEnoughWords{0.95f, 0.78f, 0.78f, 1};
    platform::Handle<platform::Label> Text;
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::InputField> WordInput;
    // The smart text "EditorWordCount" with `count`; the window builder sets it.
    RequiredHook<std::string(std::size_t)> countText{"EditorWordCounter", "countText"};
    bool EnoughWords = false;

    void SetWords(std::size_t count);
    void CheckWords(const std::string& text);

protected:
    void OnStarted() override;

private:
    platform::Event<const std::string&>::Scoped submit_, ended_;
};

class EditorContentWarning final : public platform::Component {
public:
    platform::Handle<platform::Image> Background, Card;
    platform::Color CardColorRestricted{0.96f, 0.66f, 0.18f, 1}, CardColorBlocked{0.85f, 0.2f, 0.2f, 1};
    void Set(ContentFlag flag);
};

// Subscribe and unsubscribe for another player's list, one request at a time.
class WordlistSubscribeButtons final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> SubscribeButton, UnsubscribeButton, ButtonContainer;
    platform::Handle<WordlistCodeDialogue> CodeDialogue;
    const WordlistWindowServices* Services = nullptr;
    // The window's local tab; none: the last local browser initialised.
    platform::Handle<LocalWordlistBrowser> LocalBrowser;
    std::shared_ptr<ZoWordlist> AssocWordlist;
    bool requestRunning = false;

    void Set(const std::shared_ptr<ZoWordlist>& list, bool canSubscribe);
    void Subscribe();
    void Unsubscribe();

private:
    void OnSubscribed(const std::shared_ptr<ZoWordlist>& list);
    void OnUnsubscribed(const std::shared_ptr<ZoWordlist>& list);
    void OnFailed();
};

// Save, publish, update and withdraw an own list, one hub request at a time.
class WordlistEditorButtons final : public platform::Component {
public:
    platform::Handle<platform::Button> PublishButton, UnpublishButton, CopyCodeButton, UpdateButton;
    platform::Handle<WordlistEditor> Editor;
    platform::Handle<WordlistCodeDialogue> CodeDialogue;
    const WordlistWindowServices* Services = nullptr;
    // The window's local tab; none: the last local browser initialised.
    platform::Handle<LocalWordlistBrowser> LocalBrowser;
    std::shared_ptr<ZoWordlist> Assoc;
    bool requestRunning = false;

    void Set(const std::shared_ptr<ZoWordlist>& list, bool canEdit);
    void SetValid(bool valid);
    void ButtonSave();
    bool Save(bool showConfirmation);
    void Publish();
    void UpdateList();
    void Unpublish();

    void OnPublished(const FlaggedWordlist& answer);
    void OnUnpublished();
    void OnListDeleted();
    void OnError(WordlistHubConnector::PublishError error);
    void OnError();

private:
    WordlistStatus StatusOf(const ZoWordlist& list) const;
    void Upload(bool update);
};

class WordlistEditor final : public IWordlistReceiver {
public:
    platform::Handle<platform::InputField> Title, Description, Words;
    platform::Handle<platform::Dropdown> Language;
    platform::Handle<platform::Label> AuthorField;
    platform::Handle<EditorWordCounter> WordCounter;
    platform::Handle<WordlistSubscribeButtons> SubscribeButtons;
    platform::Handle<WordlistEditorButtons> EditorButtons;
    platform::Handle<EditorContentWarning> TitleContentFlag, WordsContentFlag;
    platform::Color BlockedColor{0.85f, 0.2f, 0.2f, 1}, RestrictedColor{0.96f, 0.66f, 0.18f, 1};
    platform::Color ValidationFailedOutlineColor{0.85f, 0.2f, 0.2f, 1};
    platform::Color ValidationPassedOutlineColor{0.3f, 0.65f, 0.35f, 1};
    platform::Handle<platform::Image> TitleValidationImg, DescriptionValidationImg;
    platform::Handle<scrivora::ReadOnlyHub> ReadOnlyHub;
    const WordlistWindowServices* Services = nullptr;

    std::shared_ptr<ZoWordlist> Assoc;
    std::string prevRawText;

    void Open(const std::shared_ptr<ZoWordlist>& list, bool canEdit) override;
    void Open() override;
    bool Validate();
    void MarkWords(ContentFlag titleFlag, const std::vector<std::string>& restricted,
                   const std::vector<std::string>& blocked);
    void UpdateLanguage();
    void SetHandlers();
    void ClearHandlers();
    std::string EnumerateWords(const std::vector<std::string>& words);
    void IncreaseWordCounterSoft();
    bool Editable() const { return editable_; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    platform::TimedStep EnterCheck();
    platform::TimedStep AfterOpen();

    bool editable_ = false;
    platform::StepHandle enterCheck_;
    platform::Event<const std::string&>::Scoped titleEnd_, descriptionEnd_, wordsEnd_, wordsChanged_;
    platform::Event<int>::Scoped language_;
};

// The phone's read-only viewer: title, author, description and numbered words.
class WordlistViewer_M final : public IWordlistReceiver {
public:
    platform::Handle<platform::Label> Title, Author, WordCount, Words, Description;
    platform::Handle<platform::Image> Flag;
    platform::Handle<WordlistSubscribeButtons> SubscribeButtons;
    // The description tab; opening a list shows it.
    platform::Handle<NavButton_Mobile> DescButton;
    std::vector<platform::Handle<platform::Slider>> ResetSliders;
    const WordlistWindowServices* Services = nullptr;

    void Open(const std::shared_ptr<ZoWordlist>& list, bool inEditorContext) override;
    // Starting a new list is not offered on the phone: throws std::logic_error.
    void Open() override;
    std::string EnumerateWords(const std::vector<std::string>& words);
};

}  // namespace scrivora
