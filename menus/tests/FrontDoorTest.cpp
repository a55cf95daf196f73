// The room-code prompt (normalisation, refusal, the box it opens) and the phone's
// first-run language panel on its first and second start.
#include <gtest/gtest.h>

#include "app/dialogs/GetTextPromptBox.h"
#include "app/dialogs/InfoBox.h"
#include "menus/tests/MenuRigOptions.h"
#include "lobby/RoomCodeGenerator.h"
#include "menus/frontdoor/MobileLanguageSelectPanel.h"
#include "menus/frontdoor/RoomCodePrompt.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/text/CaseMapping.h"
#include "ui/buttons/SmallButtons.h"

namespace scrivora {
namespace {

// Each row goes through two checks. OnCodeInput judges the text as typed, NormaliseRoomCode
// decides what would be sent. They disagree on the tab row: "\tabc" has four characters and passes
// as typed, yet it is refused when normalised, so passing the first check does not guarantee a
// join.
TEST(RoomCodePrompt, NormalisationAndRefusalTable) {
    const struct {
        const char* typed;
        bool validAsTyped;
        const char* sent;  // nullptr: refused
    } cases[] = {
        {"abcd", true, "ABCD"},   {"AbCd", true, "ABCD"},  {"\tabc", true, nullptr},  {" abc", false, nullptr},
        {"ab d", false, nullptr}, {"abc", false, nullptr}, {"abcde", false, nullptr}, {"    ", false, nullptr},
        {"", false, nullptr},     {"a/b?", true, "A/B?"},  {"qwik", true, "QWIK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomCodePrompt::OnCodeInput(c.typed), c.validAsTyped) << c.typed;
        const auto sent = RoomCodePrompt::NormaliseRoomCode(c.typed);
        // Comparing the optional with a string makes an unexpected refusal a plain mismatch,
        // because an empty optional never equals a string and nothing is dereferenced.
        if (c.sent) EXPECT_EQ(sent, std::string(c.sent)) << c.typed;
        else
            EXPECT_FALSE(sent) << c.typed;
    }
    // Upper-casing ignores the player's locale: a Turkish locale keeps "I" for "i".
    const std::string before = platform::CurrentLocale();
    // The locale is shared state outside this test, so the previous one is put back two lines
    // below. The check between them is an EXPECT, which does not leave the test on failure, so the
    // restore still runs.
    platform::SetCurrentLocale("tr_TR");
    EXPECT_EQ(RoomCodePrompt::NormaliseRoomCode("quiz"), std::string("QUIZ"));
    platform::SetCurrentLocale(before);
    // What reaches the lobby-service path is one encoded segment.
    EXPECT_EQ(RoomCodePathSegment("A/B?"), "A%2FB%3F");
    // The number sign becomes %23 and the percent sign %25, while the dots pass unchanged.
    // Encoding the percent sign matters because a typed "%" would otherwise read as the start of
    // an escape.
    EXPECT_EQ(RoomCodePathSegment("#%.."), "%23%25..");
}

// The first half drives the real box from opening to OK. The second half calls TryJoin directly
// with bad codes, which the disabled OK button would not let through.
TEST(RoomCodePrompt, ValidCodeJoinsAndAnInvalidOneShowsTheBoxEachTime) {
    testing::DialogRig rig;
    std::vector<std::string> joined;
    RoomCodePromptServices services;
    services.boxes = rig.manager;
    services.loc = rig.loc.get();
    services.clickSound = [&] { rig.sounds.push_back("click"); };
    services.joinByRoomCode = [&](const std::string& code) { joined.push_back(code); };
    // The callbacks moved in here hold references to rig and joined, so both are declared earlier
    // and outlive the prompt.
    RoomCodePrompt prompt(std::move(services));
    prompt.OpenPrompt();
    rig.Frames(3);
    auto* box = rig.Last<GetTextPromptBox>();
    // A fatal check, since the lines below dereference the box.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Messagebox->Text(), rig.loc->GetLoc(TranslateKey::EnterRoomCode));
    EXPECT_EQ(box->InputField->characterLimit, 4);
    // Two characters leave OK disabled and four enable it, so the button follows each change of
    // the text.
    box->InputField->SetText("ab");
    EXPECT_FALSE(box->OkButton->Interactable());
    box->InputField->SetText("abcd");
    EXPECT_TRUE(box->OkButton->Interactable());
    box->OkClick();
    EXPECT_EQ(joined, std::vector<std::string>{"ABCD"});

    const std::string invalid = rig.loc->GetLoc(TranslateKey::InvalidRoomCode);
    // Counts the boxes that carry the refusal text. A box without an InfoBox yields null from
    // GetComponent and is skipped, so the text prompt itself cannot be counted.
    auto count = [&] {
        int n = 0;
        for (auto* b : rig.VariableBoxes())
            if (auto* info = b->GetComponent<InfoBox>(); info && info->Message->Text() == invalid) ++n;
        return n;
    };
    prompt.TryJoin(" ab");
    rig.Frames(3);
    prompt.TryJoin("x y");
    rig.Frames(3);
    EXPECT_EQ(count(), 2);  // forced: shown again while the first is on screen
    // Still the one join from "abcd": neither refused code reached joinByRoomCode.
    EXPECT_EQ(joined.size(), 1u);
}

// Builds a panel with its buttons and scripted services around a store owned by the test. The
// store is passed in so that it can hold a language before the start, and it must outlive this
// rig. The service callbacks capture this, so the rig has to stay where it was constructed.
struct LanguagePanelRig {
    testing::DialogRig rig{testing::PhoneRig()};
    bool bootstrapped = false;
    int regionCalls = 0;
    platform::SceneObject* holder = nullptr;
    MobileLanguageSelectPanel* panel = nullptr;
    std::unique_ptr<Localisation> loc;
    platform::MemoryKeyValueStore& store;

    explicit LanguagePanelRig(platform::MemoryKeyValueStore& s, Language device) : store(s) {
        // Needs rig.tables, which exist by now because rig is the first member. Members are
        // destroyed in reverse order, so loc goes before the tables it was built from.
        loc = std::make_unique<Localisation>(store, rig.tables);
        LanguagePanelServices services;
        services.loc = loc.get();
        services.bootstrapInitialised = [this] { return bootstrapped; };
        services.setServerRegionForInitialisation = [this] { ++regionCalls; };
        services.defaultPlatformLanguage = [device] { return device; };
        services.createButton = [this](platform::SceneObject& parent) { return MakeButton(parent); };
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "LanguagePanel");
        holder = platform::SceneObject::Create(rig.scene.runtime, "Holder", root);
        // Hidden from the outset, so a holder found active later was shown by the panel.
        holder->SetActive(false);
        for (int i = 0; i < 3; ++i) MakeButton(*holder);  // fewer ready-made buttons than languages
        // The public fields are filled in after AddComponent returns, so Init may be started only
        // once this constructor has finished.
        panel = root->AddComponent<MobileLanguageSelectPanel>(services);
        panel->LanguageSelectorHolder = holder;
        // Two separate sprites, so the pointer comparisons in the test can tell which icon a
        // button received.
        panel->SimplifiedChineseIcon = std::make_shared<platform::Sprite>();
        panel->TraditionalChineseIcon = std::make_shared<platform::Sprite>();
    }
    // The mobile flag is global and would otherwise carry over into whichever test runs next.
    ~LanguagePanelRig() { GlobalVars::SetIsMobile(false); }
    // Serves both the ready-made buttons and the createButton service, so a button the panel asks
    // for has the same parts as those already in the holder.
    ButtonWithSelector* MakeButton(platform::SceneObject& parent) {
        auto* object = platform::SceneObject::Create(rig.scene.runtime, "Flag", &parent);
        object->AddComponent<platform::Image>();
        object->AddComponent<platform::Button>();
        auto* extra =
            platform::SceneObject::Create(rig.scene.runtime, "Extra", object)->AddComponent<platform::Image>();
        auto* selector = platform::SceneObject::Create(rig.scene.runtime, "Selector", object);
        auto* button = object->AddComponent<ButtonWithSelector>();
        button->Selector = selector;
        button->ExtraIcon = extra;
        button->HasExtraIcon = true;
        return button;
    }
    // Position in the holder is the language's position in the panel. There is no range check, so
    // i must be below the number of children.
    ButtonWithSelector* Button(std::size_t i) { return holder->Children()[i]->GetComponent<ButtonWithSelector>(); }
};

// Follows a first start: wait for the bootstrap, show the flags with the device language
// preselected, move the selection by a click, then store it on confirm.
TEST(MobileLanguageSelectPanel, FirstStartShowsFlagsAndConfirmStoresTheChoice) {
    platform::MemoryKeyValueStore store;
    LanguagePanelRig r(store, Language::Japanese);
    auto step = r.panel->StartStep(r.panel->Init());
    r.rig.Frames(2);
    EXPECT_FALSE(r.holder->ActiveSelf());  // waits for the start-up
    r.bootstrapped = true;
    r.rig.Frames(2);
    // Fatal, like the size check below, because Button(i) indexes the children without checking.
    ASSERT_TRUE(r.holder->ActiveSelf());
    ASSERT_EQ(r.holder->Children().size(), 12u);  // nine made from the template
    EXPECT_EQ(r.panel->SelectedLanguage, Language::Japanese);
    // Index 3 is Japanese, the device language; index 1, clicked below, is German.
    EXPECT_TRUE(r.Button(3)->Selector.Get()->ActiveSelf());
    EXPECT_FALSE(r.Button(0)->Selector.Get()->ActiveSelf());
    EXPECT_EQ(r.Button(2)->ExtraIcon.Get()->GetSprite(), r.panel->SimplifiedChineseIcon);
    EXPECT_EQ(r.Button(10)->ExtraIcon.Get()->GetSprite(), r.panel->TraditionalChineseIcon);
    // Showing the panel does not finish the step; it keeps running until the choice is confirmed.
    EXPECT_TRUE(step.IsRunning());

    // A click moves the marker from button 3 to button 1. The step ends after the confirmation
    // that follows.
    r.panel->OnLanguageSelectorClicked(*r.Button(1));
    EXPECT_FALSE(r.Button(3)->Selector.Get()->ActiveSelf());
    EXPECT_TRUE(r.Button(1)->Selector.Get()->ActiveSelf());
    r.panel->ConfirmLanguageSelection();
    r.rig.Frames(2);
    EXPECT_FALSE(step.IsRunning());
    EXPECT_EQ(r.loc->ActiveLanguage(), Language::German);
    EXPECT_EQ(store.GetString(Localisation::kLanguageKey), "German");
    EXPECT_EQ(r.regionCalls, 1);
}

TEST(MobileLanguageSelectPanel, SecondStartAppliesTheStoredLanguageInTheSameFrame) {
    platform::MemoryKeyValueStore store;
    // The language is kept by name, the same form the first-start test finds after confirming
    // German.
    store.SetString(Localisation::kLanguageKey, "French");
    LanguagePanelRig r(store, Language::Japanese);
    // Set before Init starts, so there is no bootstrap left to wait for and the step can finish
    // inside StartStep.
    r.bootstrapped = true;
    auto step = r.panel->StartStep(r.panel->Init());
    EXPECT_FALSE(step.IsRunning());  // no frame needed
    EXPECT_TRUE(r.panel->LanguageSelected);
    EXPECT_FALSE(r.holder->ActiveSelf());
    // The stored French wins over the Japanese reported by the device.
    EXPECT_EQ(r.loc->ActiveLanguage(), Language::French);
    EXPECT_EQ(r.regionCalls, 1);
}

}  // namespace
}  // namespace scrivora
