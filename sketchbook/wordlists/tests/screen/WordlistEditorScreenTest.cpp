// The word-list editor, its buttons and the phone viewer in the word-list window against
// a scripted hub: the words cleaned at the end of an edit, the title and description
// bounds, the counter at 79 and 80 words, Enter always starting a line, read-only lists of
// other players, publishing (refused under 80 words, a blocked verdict, a second click
// ignored), an update of a list the hub deleted, withdrawing, and subscribing by code.
#include "core/text/StringExtensions.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "sketchbook/wordlists/tests/screen/WordlistRig.h"

namespace scrivora::testing {
namespace {

// Adds to the rig what the editor tests share: lookup of input fields by object name, an edit
// typed and ended through the input script, and a draft list that passes validation. Tests must
// call Open with `phone` left false before using these helpers, because Editor() casts to the
// desktop editor.
class WordlistEditorScreen : public WordlistRig {
protected:
    WordlistEditorButtons& Buttons() { return *Editor().EditorButtons.Get(); }
    // Searches the editor's object tree by name, so "Title", "Description" and "Words" have to
    // match the names the window builder gives its children. The reference lasts only as long as
    // the open window.
    platform::InputField& Field(const char* name) {
        return *Editor().Object().FindChild(name)->GetComponent<platform::InputField>();
    }
    // Types into a field and ends the edit.
    void Enter(const char* name, const std::string& text) {
        platform::InputField& field = Field(name);
        // Typed keys add to the text already there, so the field is emptied first. Without this,
        // the second "Title" case below would continue the text of the first.
        field.SetText("");
        Click(field.Object());
        Type(text);
        // Ending the edit is what makes the editor clean the text and judge it. SetText alone
        // leaves the raw text in place.
        field.DeactivateInputField();
        rt.Frame(0.02);
    }
    // Lines(2) gives "word0\nword1\n". The number keeps the words distinct, so dropping duplicates
    // never lowers the count, and the last line feed adds one empty line.
    static std::string Lines(int count, const std::string& stem = "word") {
        std::string text;
        for (int i = 0; i < count; ++i) text += stem + std::to_string(i) + "\n";
        return text;
    }
    // A new list filled in to be valid with `words` words.
    void NewList(int words) {
        Click(*Local().Object().FindChild("Create"));
        // A failed ASSERT returns from this helper only and not from the test that called it.
        ASSERT_TRUE(Editor().Object().ActiveSelf());
        Enter("Title", "Animals");
        Enter("Description", "Animals of the farm");
        // The words are set in one go rather than typed key by key. The activate and deactivate
        // pair that follows stands for the edit, so the list is cleaned and counted just as after
        // typing.
        Field("Words").SetText(Lines(words));
        Field("Words").ActivateInputField();
        Field("Words").DeactivateInputField();
    }
};

TEST_F(WordlistEditorScreen, WordsAreCleanedAndBoundsChecked) {
    Open(true);
    Click(*Local().Object().FindChild("Create"));
    ASSERT_TRUE(Editor().Object().ActiveSelf());
    ASSERT_TRUE(Editor().Editable());
    EXPECT_EQ(Editor().Assoc->CreatedById, "me");
    EXPECT_EQ(Editor().Assoc->CreatedAt, ticks);

    // Covers each cleaning rule at once: the spaces round "dog" go, the empty line goes, and the
    // second "cat" goes as a duplicate. "Cat" stays because the comparison respects case.
    Enter("Words", "cat\n  dog \n\ncat\nCat");
    EXPECT_EQ(Field("Words").Text(), "cat\ndog\nCat");
    EXPECT_EQ(Editor().Assoc->Words, (std::vector<std::string>{"cat", "dog", "Cat"}));

    const platform::Color failed = Editor().ValidationFailedOutlineColor;
    const platform::Color passed = Editor().ValidationPassedOutlineColor;
    struct Case {
        const char* field;
        const char* text;
        bool valid;
    };
    // Each pair sits on both sides of a lower bound. "Cat " has four characters but only three
    // once trimmed, so it fails where "Cats" passes; a description fails at four characters and
    // passes at five. The valid text comes last for each field because the checks after the loop
    // expect it in the record.
    const Case cases[] = {{"Title", "Cat ", false},
                          {"Title", "Cats", true},
                          {"Description", "Word", false},
                          {"Description", "Words", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        Enter(c.field, c.text);
        const platform::Image* outline = std::string(c.field) == "Title" ? Editor().TitleValidationImg.Get()
                                                                         : Editor().DescriptionValidationImg.Get();
        EXPECT_EQ(outline->color, c.valid ? passed : failed);
    }
    EXPECT_EQ(Editor().Assoc->Name, "Cats");
    EXPECT_EQ(Editor().Assoc->Description, "Words");

    // The counter: raw lines while typing, words after the edit; 80 is enough, 79 not.
    auto& counter = *Editor().WordCounter.Get();
    // With 79 words the raw text has 80 lines, so the counter reads 80 while typing and 79 after
    // the edit. Publishing must follow the cleaned count, or the trailing line feed would lift a
    // short list over the limit.
    for (const int words : {79, 80}) {
        SCOPED_TRACE(words);
        Field("Words").SetText(Lines(words));  // a trailing line feed: one empty line more
        EXPECT_EQ(counter.Text.Get()->Text(), std::to_string(words + 1));
        Field("Words").ActivateInputField();
        Field("Words").DeactivateInputField();
        EXPECT_EQ(counter.Text.Get()->Text(), std::to_string(words));
        EXPECT_EQ(counter.EnoughWords, words == 80);
        EXPECT_EQ(counter.BG.Get()->color, words == 80 ? counter.BGColorEnoughWords : counter.BGColorNotEnoughWords);
        EXPECT_EQ(counter.Text.Get()->color,
                  words == 80 ? counter.TextColorEnoughWords : counter.TextColorNotEnoughWords);
        EXPECT_EQ(Buttons().PublishButton.Get()->Interactable(), words == 80);
    }
    // The picture shows the state the last round leaves, with 80 words and publishing enabled.
    // Reordering the counts above would change it.
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-editor.png");
}

TEST_F(WordlistEditorScreen, OpeningFocusesTheWordsAndShowsTheLanguage) {
    auto mine = MakeList("", "Animals", "me", 85);
    mine->Lang = Language::French;
    // Saved before the window opens, so that the local tab finds the list on disk and the test can
    // open it through its row.
    mine->Save(files, false);
    Open(true);
    window->ViewList(Local().Rows().front()->AssocWordlist);
    ASSERT_TRUE(Editor().Editable());
    platform::Dropdown& language = *Editor().Language.Get();
    // Focus reaches the words by way of the description, so a few frames have to pass before the
    // selection is read.
    rt.Frames(3, 0.02);
    // The caret waits in the words; the description was passed through on the way.
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(), &Field("Words").Object());
    EXPECT_TRUE(Field("Words").IsFocused());
    EXPECT_FALSE(Field("Description").IsFocused());
    EXPECT_EQ(language.captionText.Get()->Text(), "French");
    EXPECT_TRUE(language.Object().ActiveSelf());
    // Typing goes straight into the words.
    Type("zebra");
    EXPECT_NE(Field("Words").Text().find("zebra"), std::string::npos);
    // Choosing another language changes the record.
    language.SetValue(static_cast<int>(Language::Polish));
    EXPECT_EQ(Editor().Assoc->Lang, Language::Polish);
}

TEST_F(WordlistEditorScreen, EnterAlwaysStartsALine) {
    Open(true);
    Click(*Local().Object().FindChild("Create"));
    // A field of type MultiLineSubmit would normally end the edit on Enter. The test sets both
    // types on the live field to show that the editor starts a new line either way.
    for (const auto lineType : {platform::LineType::MultiLineNewline, platform::LineType::MultiLineSubmit}) {
        SCOPED_TRACE(static_cast<int>(lineType));
        platform::InputField& words = Field("Words");
        words.lineType = lineType;
        words.SetText("");
        Click(words.Object());
        Type("cat");
        Key(platform::KeyCode::Return);
        rt.Frames(2, 0.02);
        // Read while the edit is still going on: ending it would clean the text and drop the
        // trailing line feed being checked.
        EXPECT_EQ(words.Text(), "cat\n");
    }
}

TEST_F(WordlistEditorScreen, OtherPlayersListsOpenReadOnlyWithNumberedWords) {
    auto theirs = MakeList("Rem0000001", "Plants", "bob", 3);
    theirs->Name = "<b>Plants</b>";
    theirs->CreatedByNick = "<color=red>Bob</color>";
    // Replaces "Pla1", the second of the generated words, with one carrying markup. The view must
    // strip the tags from the title, nick and words alike, and the last check shows that this
    // happens on a copy.
    theirs->Words[1] = "<i>fern</i>";
    Open(true);
    // The window is open for editing here, so it is the author "bob", differing from the player
    // "me", that makes the list read-only.
    window->ViewList(theirs);
    ASSERT_TRUE(Editor().Object().ActiveSelf());
    EXPECT_FALSE(Editor().Editable());
    EXPECT_EQ(Field("Words").Text(), "1. Pla0\n2. fern\n3. Pla2");
    EXPECT_TRUE(Field("Words").readOnly);
    EXPECT_EQ(Field("Title").Text(), "Plants");
    EXPECT_EQ(Editor().AuthorField.Get()->Text(), "Bob");
    EXPECT_FALSE(Buttons().Object().ActiveSelf());
    EXPECT_TRUE(Editor().SubscribeButtons.Get()->ButtonContainer.Get()->ActiveSelf());
    EXPECT_TRUE(Editor().SubscribeButtons.Get()->SubscribeButton.Get()->ActiveSelf());
    // The record itself is untouched.
    EXPECT_EQ(theirs->Words[1], "<i>fern</i>");
}

TEST_F(WordlistEditorScreen, PublishingNeedsEightyWordsAndABlockedVerdictKeepsTheEmptyId) {
    Open(true);
    NewList(79);
    // Called directly because a click would only test the disabled button. The empty prompt list
    // shows that the method itself refuses before asking the player.
    Buttons().Publish();
    EXPECT_TRUE(prompts.empty());

    NewList(80);
    // Kept to prove that a refused list stays the same record: the verdict is written into it and
    // no new object takes its place.
    std::shared_ptr<ZoWordlist> draft = Editor().Assoc;
    FlaggedWordlist verdict;
    verdict.Flag = ContentFlag::Blocked;
    // Both words occur in the draft, which runs from "word0" to "word79". "word4" lies between
    // them and serves as the unmarked control.
    verdict.Blocked = {"word3"};
    verdict.Restricted = {"word5"};
    server.On("*", "/create", Proto(verdict));
    Click(Buttons().PublishButton.Get()->Object());
    // The rig answers the prompt inside the call, so it is already recorded when Click returns.
    // The hub's reply needs further frames, hence the Pump below.
    EXPECT_EQ(prompts, std::vector<std::string>{"ReallyPublish"});
    ASSERT_TRUE(Pump([&] { return !infos.empty(); }));
    EXPECT_EQ(infos, std::vector<std::string>{"PublishedBlocked"});
    EXPECT_EQ(Editor().Assoc, draft);
    EXPECT_TRUE(draft->Id.empty());
    EXPECT_EQ(draft->Flag, ContentFlag::Blocked);
    const std::string words = Field("Words").Text();
    // The line feed in the search text pins the mark to the whole word, with nothing after it on
    // the line.
    EXPECT_NE(words.find(StringExtensions::Marked("word3", Editor().BlockedColor) + "\n"), std::string::npos);
    EXPECT_NE(words.find(StringExtensions::Marked("word5", Editor().RestrictedColor) + "\n"), std::string::npos);
    EXPECT_EQ(words.find(StringExtensions::Marked("word4", Editor().BlockedColor)), std::string::npos);
    auto& warning = *Editor().WordsContentFlag.Get();
    EXPECT_TRUE(warning.Object().ActiveSelf());
    EXPECT_EQ(warning.Card.Get()->color, warning.CardColorBlocked);
    // The file holds the verdict; the row shows the glyph and cannot be chosen.
    bool exists = false;
    std::string error;
    // The file is found by SaveId, since a list the hub has refused has no Id to go by.
    const auto saved = ZoWordlist::FromFile(*files.WordlistPath(draft->SaveId, exists), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->Flag, ContentFlag::Blocked);
    LocalWordlistEntry* row = RowOf("Animals");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->WordlistFlag.Get()->Flag.Get()->ActiveSelf());
}

TEST_F(WordlistEditorScreen, PublishedListShowsItsCodeAndASecondClickIsIgnored) {
    Open(true);
    NewList(80);
    FlaggedWordlist verdict;
    // The reply repeats the draft with the hub's new Id but without a SaveId, as that names the
    // local file. The editor has to carry its own over, and the file lookup at the end of this
    // test depends on it.
    verdict.List = std::make_shared<ZoWordlist>(*Editor().Assoc);
    verdict.List->Id = "New0000001";
    verdict.List->SaveId.clear();
    // The delay keeps the first request under way while the second Publish comes in. That second
    // call must stop before the prompt, which is why one prompt and one request are expected.
    server.On("*", "/create", Proto(verdict).After(std::chrono::milliseconds(200)));
    Buttons().Publish();
    Buttons().Publish();
    ASSERT_TRUE(Pump([&] { return !infos.empty(); }));
    EXPECT_EQ(infos, std::vector<std::string>{"PublishedOk"});
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(server.RequestCount("/create"), 1u);
    EXPECT_EQ(Editor().Assoc->Id, "New0000001");
    // Editor and buttons each hold a pointer to the record, and both must refer to the same one
    // after publishing, or a later update or withdrawal would act on a stale list.
    EXPECT_EQ(Buttons().Assoc, Editor().Assoc);
    EXPECT_FALSE(Buttons().PublishButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(Buttons().UnpublishButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(Buttons().UpdateButton.Get()->Interactable());
    // One row, now with the published mark; the code is copied.
    ASSERT_EQ(Local().Rows().size(), 2u);
    EXPECT_TRUE(RowOf("Animals")->WordlistFlag.Get()->Uploaded.Get()->ActiveSelf());
    Click(Buttons().CopyCodeButton.Get()->Object());
    EXPECT_EQ(platform::Clipboard::Current().GetText(), "New0000001");

    // Withdrawing: the id leaves the file and the subscriptions, publishing is offered.
    registry.SubscribedLists().insert("New0000001");
    server.On("*", "/delete/New0000001/me", platform::FakeHttpReply::Text("ack"));
    Buttons().Unpublish();
    // No frame runs between this wait and the checks below, so the subscription, the buttons and
    // the file must be up to date by the time the Id is seen empty.
    ASSERT_TRUE(Pump([&] { return Editor().Assoc->Id.empty(); }));
    EXPECT_FALSE(registry.SubscribedLists().contains("New0000001"));
    EXPECT_TRUE(Buttons().PublishButton.Get()->Object().ActiveSelf());
    bool exists = false;
    std::string error;
    const auto saved = ZoWordlist::FromFile(*files.WordlistPath(Editor().Assoc->SaveId, exists), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_TRUE(saved->Id.empty());
}

TEST_F(WordlistEditorScreen, UpdatingAListTheHubDeletedOffersPublishingAgain) {
    auto published = MakeList("Pub0000001", "Animals", "me", 80);
    published->Save(files, false);
    // A 404 tells the editor that the hub no longer has the list. It then drops the Id, which
    // turns the update button's offer back into publishing.
    server.On("*", "/update", platform::FakeHttpReply::Status(404, "ack"));
    Open(true);
    window->ViewList(RowOf("Animals")->AssocWordlist);
    ASSERT_TRUE(Editor().Editable());
    ASSERT_TRUE(Buttons().UpdateButton.Get()->Interactable());
    Click(Buttons().UpdateButton.Get()->Object());
    EXPECT_EQ(prompts, std::vector<std::string>{"ProceedUpdate"});
    ASSERT_TRUE(Pump([&] { return !infos.empty(); }));
    EXPECT_EQ(infos, std::vector<std::string>{"SomethingWentWrong"});
    EXPECT_TRUE(Editor().Assoc->Id.empty());
    EXPECT_TRUE(Buttons().PublishButton.Get()->Object().ActiveSelf());
    // A failed reply has to end the request too, not only a successful one.
    EXPECT_FALSE(Buttons().requestRunning);
}

TEST_F(WordlistEditorScreen, SubscribingByCodeAddsTheListToTheLocalTab) {
    server.On("*", "/filtered", Proto(WordlistMetaInfoContainer{}));
    server.On("*", "/list/Code000042/*", Proto(*MakeList("Code000042", "Shared", "bob", 90)));
    server.On("*", "/sub/me/Code000042", platform::FakeHttpReply::Text("ack"));
    Open(true);
    Click(*Panel().FindChild("TabSearch"));
    Search().UseCode("Code000042");
    ASSERT_TRUE(Pump([&] { return Editor().Object().ActiveSelf(); }));
    auto& subscribe = *Editor().SubscribeButtons.Get();
    Click(*subscribe.SubscribeButton.Get());
    // RowOf returns null until the subscription is confirmed and the local tab has its new row.
    ASSERT_TRUE(Pump([&] { return RowOf("Shared") != nullptr; }));
    EXPECT_TRUE(registry.SubscribedLists().contains("Code000042"));
    EXPECT_TRUE(RowOf("Shared")->WordlistFlag.Get()->Subbed.Get()->ActiveSelf());
    EXPECT_TRUE(subscribe.UnsubscribeButton.Get()->ActiveSelf());
    EXPECT_FALSE(subscribe.SubscribeButton.Get()->ActiveSelf());
}

TEST_F(WordlistEditorScreen, PhoneViewerIsReadOnlyAndStartsNoList) {
    // Set before Open, because the window is built with either the editor or the viewer.
    phone = true;
    Open(true);
    // Cast by hand with a check: the rig's Editor() would static_cast this viewer to the wrong
    // type.
    auto* viewer = dynamic_cast<WordlistViewer_M*>(window->Editor.Get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Local().CreateButton.Get(), nullptr);
    EXPECT_FALSE(Local().Object().FindChild("Create")->ActiveSelf());
    // Open without a list would start a new one, which the phone does not offer, so it throws.
    EXPECT_THROW(viewer->Open(), std::logic_error);
    auto theirs = MakeList("Rem0000001", "Plants", "bob", 2);
    theirs->CreatedByNick = "<b>Bob</b>";
    window->ViewList(theirs);
    ASSERT_TRUE(viewer->Object().ActiveSelf());
    EXPECT_EQ(viewer->Words.Get()->Text(), "1. Pla0\n2. Pla1");
    EXPECT_EQ(viewer->WordCount.Get()->Text(), "2");
    EXPECT_EQ(viewer->Author.Get()->Text(), "Bob");
    EXPECT_TRUE(viewer->SubscribeButtons.Get()->ButtonContainer.Get()->ActiveSelf());
}

TEST_F(WordlistEditorScreen, PhoneViewerOpensOnTheDescriptionWithTheWordsAtTheTop) {
    phone = true;
    Open(false);
    auto* viewer = dynamic_cast<WordlistViewer_M*>(window->Editor.Get());
    ASSERT_NE(viewer, nullptr);
    platform::SceneObject& descriptionPage = *viewer->Object().FindChild("DescriptionPage");
    platform::SceneObject& wordsPage = *viewer->Object().FindChild("WordsPage");
    // Sixty words make the text taller than its page, so the slider has something to scroll.
    auto theirs = MakeList("Rem0000001", "Plants", "bob", 60);
    theirs->Description = "Green things";
    window->ViewList(theirs);
    rt.Frame(0.02);
    EXPECT_TRUE(descriptionPage.ActiveSelf());
    EXPECT_FALSE(wordsPage.ActiveSelf());
    EXPECT_EQ(viewer->Description.Get()->Text(), "Green things");

    // The words tab shows the words; the slider scrolls them.
    Click(*viewer->Object().FindChild("Tabs")->FindChild("WordsTab"));
    EXPECT_TRUE(wordsPage.ActiveSelf());
    EXPECT_FALSE(descriptionPage.ActiveSelf());
    ASSERT_EQ(viewer->ResetSliders.size(), 1u);
    platform::Slider& slider = *viewer->ResetSliders.front().Get();
    // Taken once and read again after the second list, so the viewer is expected to reuse its text
    // object rather than rebuild it.
    auto& words = platform::RectTransform::Of(viewer->Words.Get()->Object());
    slider.SetValue(1);
    EXPECT_GT(words.AnchoredPosition().y, 0);
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-viewer-words.png");

    // Another list opens on its description again, its words from the top.
    window->ViewList(MakeList("Rem0000002", "Fish", "carl", 85));
    rt.Frame(0.02);
    EXPECT_TRUE(descriptionPage.ActiveSelf());
    EXPECT_FALSE(wordsPage.ActiveSelf());
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(words.AnchoredPosition().y, 0);
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-viewer-description.png");
}

}  // namespace
}  // namespace scrivora::testing
