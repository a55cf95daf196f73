// Shows one word list, as a form for the player's own; other players' words are sanitised before
// the rich-text view.
#include "sketchbook/wordlists/editor/WordlistEditor.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Input.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/editor/WordlistValidation.h"

namespace scrivora {

namespace {

// Shows a word list in a form, cleans and checks what the player types, and writes it back into
// the list in Assoc, which the editor buttons then save or upload. Open decides whether the list
// may be edited, and the field handlers, validation and the Enter check follow from that. Validate
// copies title, description and words into the list, while a change of language is written at
// once. After an upload, MarkWords lays the hub's verdict over the words. The phone viewer only
// reads, but shares the sanitising and numbering of words.
std::string PlayerIdOf(const WordlistWindowServices* s) {
    return s && s->rows.localPlayerId ? s->rows.localPlayerId() : std::string();
}

// Other players' words reach the numbered, rich-text view only sanitised.
std::string Numbered(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += std::to_string(i + 1) + ". " + TalvenStringExt::SanitizeWord(words[i]) + "\n";
    // Trimming drops the line break after the last word: "sun" and "sea" become "1. sun" and "2.
    // sea" on two lines, with no empty third.
    return WordlistValidation::Trim(text);
}

}  // namespace

// ---- counter and warning

void EditorWordCounter::OnStarted() {
    if (auto* input = WordInput.Get()) {
        submit_ = {input->onSubmit, [this](const std::string& text) { CheckWords(text); }};
        ended_ = {input->onEndEdit, [this](const std::string& text) { CheckWords(text); }};
    }
}

void EditorWordCounter::CheckWords(const std::string& text) { SetWords(WordlistValidation::RawLineCount(text)); }

void EditorWordCounter::SetWords(std::size_t count) {
    // Equals count >= MIN_WORDSET_WORDS as long as that minimum is at least 1. With 0, the
    // subtraction would give the largest unsigned value and the test would always fail. Validate
    // reads this result right after calling SetWords.
    EnoughWords = count > ZoWordlist::MIN_WORDSET_WORDS - 1;
    if (auto* bg = BG.Get())
        bg->color = count < ZoWordlist::MIN_WORDSET_WORDS ? BGColorNotEnoughWords : BGColorEnoughWords;
    if (auto* text = Text.Get()) {
        text->color = EnoughWords ? TextColorEnoughWords : TextColorNotEnoughWords;
        text->SetText(countText ? countText(count) : std::to_string(count));
    }
}

void EditorContentWarning::Set(ContentFlag flag) {
    // Ok hides the whole warning, Restricted shows the card with its background, and Blocked shows
    // the card in its own colour without the background.
    Object().SetActive(flag != ContentFlag::Ok);
    if (auto* background = Background.Get()) background->SetEnabled(flag == ContentFlag::Restricted);
    if (auto* card = Card.Get()) card->color = flag == ContentFlag::Blocked ? CardColorBlocked : CardColorRestricted;
}

// ---- editor

void WordlistEditor::OnCreated() {
    // This subscription is kept apart from SetHandlers, so closing a list does not remove it. Open
    // sets the drop-down without notifying and so does not trigger it.
    if (auto* language = Language.Get()) language_ = {language->onValueChanged, [this](int) { UpdateLanguage(); }};
}

void WordlistEditor::Open(const std::shared_ptr<ZoWordlist>& list, bool canEdit) {
    if (!list) return;
    const std::string player = PlayerIdOf(Services);
    const WordlistStatus status = list->Status(player);
    // Both conditions are needed: a caller asking to edit another player's list still gets the
    // sanitised, read-only view.
    editable_ = canEdit && list->Own(player);
    Assoc = list;
    // An own list is shown as typed; anything else only sanitised.
    if (auto* title = Title.Get()) title->SetText(editable_ ? list->Name : TalvenStringExt::SanitizeChat(list->Name));
    if (auto* description = Description.Get())
        description->SetText(editable_ ? list->Description : TalvenStringExt::SanitizeChat(list->Description));
    if (auto* author = AuthorField.Get()) {
        const std::string nick = TalvenStringExt::SanitizeNick(list->CreatedByNick);
        author->SetText(Services && Services->localiseSmart ? Services->localiseSmart("AuthorBy", {{"name", nick}})
                                                            : nick);
    }
    if (auto* language = Language.Get()) language->SetValueWithoutNotify(static_cast<int>(list->Lang));
    if (auto* hub = ReadOnlyHub.Get()) hub->SetReadOnly(!editable_);
    if (auto* words = Words.Get()) {
        // Turns off the markup mode that MarkWords may have left on, so that tags in a list's
        // words appear as plain characters.
        words->richText = false;
        words->readOnly = !editable_;
        // EnumerateWords also sets the word counter for a read-only list. For an own list Validate
        // does so further down.
        words->SetTextWithoutNotify(editable_ ? WordlistValidation::Join(list->Words) : EnumerateWords(list->Words));
    }
    if (auto* title = Title.Get()) title->readOnly = !editable_;
    if (auto* description = Description.Get()) description->readOnly = !editable_;
    if (auto* subscribe = SubscribeButtons.Get()) subscribe->Set(list, status == WordlistStatus::Remote);
    if (auto* buttons = EditorButtons.Get()) buttons->Set(list, editable_);
    if (auto* flag = TitleContentFlag.Get()) flag->Set(ContentFlag::Ok);
    if (auto* flag = WordsContentFlag.Get()) flag->Set(list->Flag);
    if (editable_) {
        SetHandlers();
        // Validating at once brings the counter, the outlines and the buttons in line with this
        // list. It must follow EditorButtons' Set, which enables Update from the status alone;
        // SetValid then narrows that by validity.
        Validate();
    } else {
        ClearHandlers();
    }
    Object().SetActive(true);
    StartStep(AfterOpen());
}

platform::TimedStep WordlistEditor::AfterOpen() {
    co_await platform::EndOfFrame();
    // Passing through the description leaves the caret in the words, ready for typing.
    if (auto* description = Description.Get()) description->Select();
    if (auto* words = Words.Get()) words->Select();
    co_await platform::EndOfFrame();
    // Switched off and on, the drop-down shows the value set while it was hidden.
    if (auto* language = Language.Get()) {
        language->RefreshShownValue();
        language->Object().SetActive(false);
        language->Object().SetActive(true);
    }
}

void WordlistEditor::Open() {
    auto list = std::make_shared<ZoWordlist>();
    const std::int64_t now = Services && Services->nowTicks ? Services->nowTicks() : 0;
    list->CreatedAt = now;
    list->UpdatedAt = now;
    // The creator is filled in before Open, which asks the list whether this player owns it and
    // would otherwise have no owner to compare.
    list->CreatedById = PlayerIdOf(Services);
    list->CreatedByNick = Services && Services->playerName ? Services->playerName() : std::string();
    Open(list, true);
}

void WordlistEditor::SetHandlers() {
    // Old subscriptions go first, so a field that is missing this time does not keep its handler
    // from the list opened before.
    ClearHandlers();
    if (auto* title = Title.Get()) titleEnd_ = {title->onEndEdit, [this](const std::string&) { Validate(); }};
    if (auto* description = Description.Get())
        descriptionEnd_ = {description->onEndEdit, [this](const std::string&) { Validate(); }};
    if (auto* words = Words.Get()) {
        wordsEnd_ = {words->onEndEdit, [this](const std::string&) { Validate(); }};
        // While typing, only the counter is updated. A full Validate rewrites the field's text and
        // so waits until editing ends.
        wordsChanged_ = {words->onValueChanged, [this](const std::string&) { IncreaseWordCounterSoft(); }};
    }
}

void WordlistEditor::ClearHandlers() {
    titleEnd_ = {};
    descriptionEnd_ = {};
    wordsEnd_ = {};
    wordsChanged_ = {};
}

void WordlistEditor::IncreaseWordCounterSoft() {
    auto* words = Words.Get();
    if (auto* counter = WordCounter.Get(); counter && words)
        counter->SetWords(WordlistValidation::RawLineCount(words->Text()));
}

bool WordlistEditor::Validate() {
    auto* wordsField = Words.Get();
    // Without a list or a words field the answer is false, which also keeps Upload from going on.
    if (!Assoc || wordsField == nullptr) return false;
    // Cleaning yields two results: `shown` goes back into the field, while `words` is what gets
    // counted and stored in the list.
    CleanedWords cleaned = WordlistValidation::CleanWords(wordsField->Text());
    // Written without notifying, as wordsChanged_ would otherwise count raw lines for text that
    // the player did not type.
    wordsField->SetTextWithoutNotify(WordlistValidation::Join(cleaned.shown));
    const std::string title = WordlistValidation::Trim(Title.Get() ? Title.Get()->Text() : std::string());
    const std::string description =
        WordlistValidation::Trim(Description.Get() ? Description.Get()->Text() : std::string());
    auto* counter = WordCounter.Get();
    if (counter) counter->SetWords(cleaned.words.size());
    const bool titleValid = WordlistValidation::TitleValid(title);
    const bool descriptionValid = WordlistValidation::DescriptionValid(description);
    // Read after SetWords above, which works out EnoughWords from the cleaned count. Without a
    // counter the same minimum is tested directly.
    const bool enough = counter ? counter->EnoughWords : cleaned.words.size() >= ZoWordlist::MIN_WORDSET_WORDS;
    const bool valid = titleValid && descriptionValid && enough;
    if (auto* buttons = EditorButtons.Get()) buttons->SetValid(valid);
    if (auto* img = TitleValidationImg.Get())
        img->color = titleValid ? ValidationPassedOutlineColor : ValidationFailedOutlineColor;
    if (auto* img = DescriptionValidationImg.Get())
        img->color = descriptionValid ? ValidationPassedOutlineColor : ValidationFailedOutlineColor;
    // The list takes the new values even when they are invalid, which lets Save keep an unfinished
    // list. The words are moved only here because their number is still needed above.
    Assoc->Name = title;
    Assoc->Description = description;
    Assoc->Words = std::move(cleaned.words);
    return valid;
}

void WordlistEditor::MarkWords(ContentFlag titleFlag, const std::vector<std::string>& restricted,
                               const std::vector<std::string>& blocked) {
    if (auto* flag = TitleContentFlag.Get()) flag->Set(titleFlag);
    // The worst verdict wins: one blocked word among three restricted ones makes the whole field
    // Blocked.
    const ContentFlag wordsFlag =
        !blocked.empty() ? ContentFlag::Blocked : (!restricted.empty() ? ContentFlag::Restricted : ContentFlag::Ok);
    if (auto* flag = WordsContentFlag.Get()) flag->Set(wordsFlag);
    // With no flagged word the field keeps its plain text, and markup mode is not switched on.
    if (wordsFlag == ContentFlag::Ok || !Assoc) return;
    std::string text;
    for (const std::string& raw : Assoc->Words) {
        // Only sanitised words go into the markup.
        const std::string word = TalvenStringExt::SanitizeWord(raw);
        // The sanitised form is compared, so a word is marked only if the hub reported it in that
        // form. Blocked is tested first and wins for a word that is in both lists.
        if (std::find(blocked.begin(), blocked.end(), word) != blocked.end()) {
            LogHelper::Debug("Marking '" + word + "' as blocked");
            text += StringExtensions::Marked(word, BlockedColor);
        } else if (std::find(restricted.begin(), restricted.end(), word) != restricted.end()) {
            LogHelper::Debug("Marking '" + word + "' as restricted");
            text += StringExtensions::Marked(word, RestrictedColor);
        } else {
            text += word;
        }
        text += '\n';
    }
    if (auto* words = Words.Get()) {
        words->richText = true;
        words->SetTextWithoutNotify(WordlistValidation::Trim(text));
    }
}

void WordlistEditor::UpdateLanguage() {
    // The option's index is cast straight to the language, as in Open the other way round, so the
    // drop-down's options must keep the order of the enumeration's values.
    if (Assoc && Language.Get()) Assoc->Lang = static_cast<scrivora::Language>(Language.Get()->Value());
}

std::string WordlistEditor::EnumerateWords(const std::vector<std::string>& words) {
    if (auto* counter = WordCounter.Get()) counter->SetWords(words.size());
    return Numbered(words);
}

void WordlistEditor::OnEnabled() {
    if (auto* words = Words.Get()) prevRawText = words->Text();
}

void WordlistEditor::OnDisabled() {
    ClearHandlers();
    if (Services && Services->backSound) Services->backSound();
    if (enterCheck_.IsRunning()) StopStep(enterCheck_);
}

void WordlistEditor::OnLateUpdate() {
    // While a check is pending, prevRawText must stay as it was before the key press, since
    // EnterCheck compares against it.
    if (!editable_ || enterCheck_.IsRunning()) return;
    auto* words = Words.Get();
    if (words == nullptr) return;
    const platform::Input& input = platform::Input::Main();
    if (!input.GetKeyDown(platform::KeyCode::Return) && !input.GetKeyDown(platform::KeyCode::KeypadEnter)) {
        // The text before any Enter of a later frame, so the check can tell whether the
        // field took the key as a new line.
        if (words->Text() != prevRawText) prevRawText = words->Text();
        return;
    }
    enterCheck_ = StartStep(EnterCheck());
}

platform::TimedStep WordlistEditor::EnterCheck() {
    // Waiting for the end of the frame gives the field time to handle the key. If "sun" has become
    // "sun" plus a line break by then, nothing is added; if it is still "sun", the break is added
    // below.
    co_await platform::EndOfFrame();
    if (auto* words = Words.Get()) {
        // A field that took Enter as a submit added no line: start one.
        if (words->Text() == prevRawText) {
            words->SetText(words->Text() + "\n");
            int codePoints = 0;
            // Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top bits
            // are 10. An "é" and a line break take 3 bytes but count as 2, which puts the caret at
            // the end.
            for (unsigned char c : words->Text()) codePoints += (c & 0xC0) != 0x80;
            words->SetCaretPosition(codePoints);
        }
        prevRawText = words->Text();
    }
}

// ---- phone viewer

void WordlistViewer_M::Open(const std::shared_ptr<ZoWordlist>& list, bool) {
    if (!list) return;
    const WordlistStatus status = list->Status(PlayerIdOf(Services));
    if (auto* subscribe = SubscribeButtons.Get()) subscribe->Set(list, status == WordlistStatus::Remote);
    if (auto* flag = Flag.Get(); flag && Services && Services->rows.languageFlag)
        flag->SetSprite(Services->rows.languageFlag(list->Lang));
    if (auto* title = Title.Get()) title->SetText(TalvenStringExt::SanitizeChat(list->Name));
    if (auto* author = Author.Get()) author->SetText(TalvenStringExt::SanitizeNick(list->CreatedByNick));
    if (auto* description = Description.Get()) description->SetText(TalvenStringExt::SanitizeChat(list->Description));
    // EnumerateWords also writes the number of words into the count label, so the two always
    // belong to the same list.
    if (auto* words = Words.Get()) words->SetText(EnumerateWords(list->Words));
    Object().SetActive(true);
    // Each list opens on the description tab with its sliders at 0, whatever the last one left
    // behind, and without a click the player did not make.
    if (auto* tab = DescButton.Get()) tab->ClickNoSound();
    for (const auto& slider : ResetSliders) {
        if (auto* s = slider.Get()) s->SetValue(0);
    }
}

// A call here is a programming error, since the viewer has no fields to type into; throwing makes
// it visible at once.
void WordlistViewer_M::Open() { throw std::logic_error("The phone viewer does not start new word lists"); }

std::string WordlistViewer_M::EnumerateWords(const std::vector<std::string>& words) {
    if (auto* count = WordCount.Get()) count->SetText(std::to_string(words.size()));
    return Numbered(words);
}

}  // namespace scrivora
