// The match settings page on one client: the persisted keys, the pending changes and
// their apply order, Cancel, the frame check and its chat lines, the mode choice with its
// validators and the lobby-drawing topic, the modifiers and the description card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/settings/ModeSwitchValidator.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "net/party/WordListSelection.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// Stands in for the time section that comes with the time settings: the drawing time and
// the round count as pending changes.
class TimeStandIn final : public MatchOptionSegment {
public:
    // Points at the fixture's list. The queued changes dereference it without a check, so it must
    // be set before any of them runs; a section that only shows values can leave it null.
    std::vector<std::string>* ran = nullptr;
    void RoundTime(int seconds) {
        // Nothing is written here: the lambda runs when OK applies the pending changes. It then
        // updates the persisted setting and the record together, and the name "roundTime" lets a
        // later call replace this one.
        AddMatchSettingChange("roundTime", [this, seconds](MatchOptions& o) {
            ran->push_back("roundTime " + std::to_string(seconds));
            o.Settings().PGameTime(seconds);
            o.GameSpec()->BrushOptions.STime = seconds;
        });
    }
    void RoundCount(int count) {
        AddMatchSettingChange("roundCount", [this, count](MatchOptions& o) {
            ran->push_back("roundCount " + std::to_string(count));
            o.Settings().PRoundCount(count);
            o.GameSpec()->RoundCount = static_cast<std::uint8_t>(count);
        });
    }
    using MatchOptionSegment::SetValues;
    // The base goes first and, for a hidden section, keeps a copy for later. The second call then
    // shows the record directly, hidden or not, which is why the hidden-section test resets
    // `shownRounds` before it displays the section.
    void SetValues(MatchOptions& options) override {
        MatchOptionSegment::SetValues(options);
        SetValues(options.GameSpec().get());
    }
    void SetValues(const GameSpec* spec) override {
        if (spec) shownRounds = spec->RoundCount;
    }
    // -1 means that no record has been shown yet; a null spec leaves the value as it was.
    int shownRounds = -1;
};

// The word source with fixed answers: list "3" is the active one, and "0" is what a mode gets when
// it has to fall back to a built-in list. The fallback is counted so that a test can tell a
// replaced list from one that was kept.
struct BuiltInWords final : WordListSelection {
    std::string active = "3";
    std::string activeName = "English words";
    int builtInLoads = 0;
    std::string ActiveWordlistId() const override { return active; }
    std::string ActiveWordlistName() const override { return activeName; }
    BuiltInList UseBuiltInListForCurrentLanguage() override {
        ++builtInLoads;
        return {"0", "English"};
    }
};

struct RecordingSounds final : UiSounds {
    std::vector<std::string> played;
    void PlayOneShot(const UiClip&, float volume, float pitch) override {
        // Keeps the first three characters of the six-decimal text, which cuts rather than rounds:
        // 0.3 becomes "0.300000" and then "0.3", while 0.29 would read "0.2".
        played.push_back("clip " + std::to_string(volume).substr(0, 3) + " " + std::to_string(pitch).substr(0, 3));
    }
    void ButtonClick() override { played.push_back("click"); }
    void ButtonBack() override { played.push_back("back"); }
};

// One client with a real controller, settings and page around fake link, words, sounds and chat.
// Tests act as the host through the page's controls, or assign `link->hostId` and write into
// Spec() to play a client whose host changed the record.
class MatchSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        words = std::make_shared<BuiltInWords>();
        // The lobby has to stand before the page is built, because the page is given the party and
        // works on the controller's record.
        lobby_test::StartHostedLobby(link, sync, party);
        services.settings = &settings;
        services.state = &state;
        services.setPlayerLimitMin = NullSeam{"no player-limit control beside this page"};
        services.sounds = &sounds;
        services.chat = &chat;
        services.words = words.get();
        // Flips the ready state as well as counting, so a second call would make the player ready
        // again; a count of 1 therefore also says that the player ended up not ready.
        services.togglePlayerReady = [this] {
            ++readyToggles;
            sync->LocalOnlyStateReady(!sync->LocalOnlyStateReady());
        };
        holder = platform::SceneObject::Create("Holder");
        canvas = platform::SceneObject::Create("Canvas");
        // The streaming test sets more callbacks on `services` after this call and expects the
        // page to use them, so the fixture's own object has to live as long as the page.
        page = BuildMatchSettingsPage(*holder, *canvas, services, party);
        time = holder->AddComponent<TimeStandIn>();
        time->ran = &ran;
        // The section is attached by hand after the build; through this pointer OK finds its
        // pending changes.
        page.options->TimeSettings = time;
        // One frame passes before a test body starts, so the tests begin with components that have
        // already been updated once.
        frames.Frame();
    }
    // Runs while the members still exist, so the party drops its raw pointer before the controller
    // goes.
    void TearDown() override { party.SetLobbySync(nullptr); }

    // The host's set-up as the lobby controller does it, then the page opened.
    void HostSetUp() {
        // The persisted values go into the record before the host's values are set and the window
        // opens. This first opening leaves the mode pending and Cancel disabled until OK is
        // pressed; tests that need Cancel press OK once and then reopen with a plain
        // OpenMatchOptions().
        page.options->RestoreFromPersistedValues(false);
        page.options->SetValuesForHost();
        page.options->OpenMatchOptions(false, true);
        frames.Frame();
    }
    // Strips the 7 characters of "system " and the space that ends a line without an argument.
    // "system GameOptionsChanged " has 26 characters, so 18 are kept from position 7:
    // "GameOptionsChanged".
    std::vector<std::string> SystemLines() const {
        std::vector<std::string> lines;
        for (const auto& c : chat.calls)
            if (c.rfind("system ", 0) == 0) lines.push_back(c.substr(7, c.size() - 8));
        return lines;
    }
    // The controller's live record, not a copy: assigning to it changes what the next frame check
    // sees.
    GameSpec& Spec() { return *sync->GameSpec; }

    // Declared first, so the runtime exists before the scene objects are created and is destroyed
    // after the other members.
    testsupport::SteppedRuntime frames;
    std::shared_ptr<BuiltInWords> words;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore store;
    // Built from `store`, so it has to stay declared below it.
    LobbyMatchSettings settings{store};
    MatchSettingsState state;
    RecordingSounds sounds;
    lobby_test::RecordingPartners chat;
    MatchSettingsServices services;
    int readyToggles = 0;
    platform::SceneObject* holder = nullptr;
    platform::SceneObject* canvas = nullptr;
    MatchSettingsPage page;
    TimeStandIn* time = nullptr;
    std::vector<std::string> ran;
};

TEST_F(MatchSettingsTest, FreshInstallRecordWritesNoKey) {
    HostSetUp();
    const GameSpec& s = Spec();
    EXPECT_EQ(s.Mode, GameMode::Chain);
    EXPECT_EQ(s.RoundCount, 3);
    EXPECT_EQ(s.ChainLength, 0);
    EXPECT_EQ(s.BrushOptions.STime, 60);
    EXPECT_EQ(s.BrushOptions.SGuessTime, 30);
    EXPECT_EQ(s.BrushOptions.ColorMode, GameColorMode::RGB);
    EXPECT_TRUE(s.BrushOptions.MultipleBrushes);
    EXPECT_FALSE(s.BrushOptions.FastMode);
    EXPECT_EQ(s.BrushOptions.StrokeMode, GameSpecialMode::Normal);
    EXPECT_EQ(s.PAGranularity, 1);
    EXPECT_FALSE(s.ProvideOwnWords);
    EXPECT_FALSE(s.AnonymousVoting);
    // Defaults come from the readers and are not stored. HasKey is asked because reading a value
    // could not tell a default from a stored value equal to it.
    for (const char* key : {"colormode", "specialstroke", "gametimes", "gameguesstimes", "nchainlength", "roundcount",
                            "thickbrush", "fastmode", "pa_granularity", "playerwords", "gamemode", "anonVote"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    // The host's own mode choice is pending until OK.
    EXPECT_EQ(page.modes->PendingChanges(), (std::vector<std::string>{"mode"}));
    EXPECT_FALSE(page.cancel->Interactable());
}

TEST_F(MatchSettingsTest, StoredValuesAreClampedWhenRead) {
    store.SetInt("roundcount", 9);
    store.SetInt("nchainlength", -10);
    store.SetInt("pa_granularity", 7);
    store.SetString("gamemode", "Marathon");
    store.SetString("specialstroke", "PixelArt");
    // The same name reads without an argument and writes with one. Numbers beyond the range come
    // back as the nearest limit (9 as 5, -10 as -6, 7 as 3), and the unknown mode name falls back
    // to Chain.
    EXPECT_EQ(settings.PRoundCount(), 5);
    EXPECT_EQ(settings.PChainLength(), -6);
    EXPECT_EQ(settings.PPAGranularity(), 3);
    EXPECT_EQ(settings.PGameMode(), GameMode::Chain);
    EXPECT_EQ(settings.PSpecialMode(), GameSpecialMode::PixelArt);
    EXPECT_EQ(store.GetInt("roundcount"), 9);  // the clamp does not write
    int notified = 0;
    // The subscription ends with the scope. Three writes follow and only the round count reaches
    // the counter.
    platform::Event<>::Scoped sub(settings.OnPersistedValueChanged, [&] { ++notified; });
    settings.PRoundCount(4);
    settings.PGameMode(GameMode::Sync);  // mode, own words and anonymous voting do not notify
    settings.PAnonymousVote(true);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store.GetString("gamemode"), "Sync");
}

TEST_F(MatchSettingsTest, ChangesRunInTheOrderOfEachNamesLatestChange) {
    HostSetUp();
    time->RoundTime(90);
    time->RoundTime(120);
    EXPECT_EQ(time->PendingChanges(), (std::vector<std::string>{"roundTime"}));
    time->RoundCount(4);
    // A repeated name moves to the end with its new value. After this call the order is
    // roundCount, roundTime; the next call moves roundCount behind again, so the final order is
    // roundTime 45, roundCount 2, and the values 90, 120 and 4 are never applied.
    time->RoundTime(45);
    time->RoundCount(2);
    EXPECT_EQ(time->PendingChanges(), (std::vector<std::string>{"roundTime", "roundCount"}));
    // Taken just before OK, so that any growth afterwards comes from the press.
    const std::size_t sent = link->sent.size();
    page.ok->Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"roundTime 45", "roundCount 2"}));
    EXPECT_EQ(Spec().BrushOptions.STime, 45);
    EXPECT_EQ(Spec().RoundCount, 2);
    EXPECT_EQ(store.GetInt("gametimes"), 45);
    EXPECT_EQ(store.GetString("gamemode"), "Chain");  // the host's first OK confirms the mode
    EXPECT_GT(link->sent.size(), sent);               // broadcast
    EXPECT_TRUE(time->PendingChanges().empty());
    EXPECT_FALSE(page.options->WindowOpen());
    EXPECT_TRUE(page.cancel->Interactable());
}

TEST_F(MatchSettingsTest, CancelLeavesTheRecordAndEveryKeyUnchanged) {
    HostSetUp();
    // Confirms the host's mode, which enables Cancel and stores "gamemode". The snapshot below is
    // taken after it, so the later comparison covers only what is changed in the second opening.
    page.ok->Press();
    const GameSpec before = Spec();
    const auto keysBefore = store.GetInt("roundcount");
    page.options->OpenMatchOptions();
    time->RoundCount(5);
    page.modes->ChangeModeAsHost(GameMode::Sync, true);
    page.modifiers->GravityToggle->SetIsOn(true);
    page.modifiers->AnonymousVoting->SetIsOn(true);
    page.modes->UseOwnWords->SetIsOn(true);
    // The own-words choice reaches the shared state at once, before OK, so Cancel has to take it
    // back there too and not just drop the pending change.
    EXPECT_TRUE(state.LocalPlayerWords);
    page.cancel->Press();
    // One hash stands for the whole record, which covers fields the test does not name.
    EXPECT_EQ(Spec().GetHashCode(), before.GetHashCode());
    EXPECT_EQ(store.GetInt("roundcount"), keysBefore);
    for (const char* key : {"specialstroke", "anonVote", "playerwords"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString("gamemode"), "Chain");
    // The controls show the record again.
    EXPECT_TRUE(page.modifiers->NonToggle->IsOn());
    EXPECT_FALSE(page.modifiers->AnonymousVoting->IsOn());
    EXPECT_FALSE(page.modes->UseOwnWords->IsOn());
    EXPECT_FALSE(state.LocalPlayerWords);
    EXPECT_EQ(page.modes->ActiveButton->AssignedGameMode(), GameMode::Chain);
    EXPECT_EQ(sounds.played.back(), "back");
}

TEST_F(MatchSettingsTest, FrameCheckPostsLinesOnlyAfterTheFirstRecordAndUnreadies) {
    // Making bob the host turns this player into a client, whose record is changed from outside
    // and not through the page.
    link->hostId = "bob";  // a client
    frames.Frame();
    EXPECT_TRUE(SystemLines().empty());  // the first record posts nothing
    EXPECT_TRUE(page.options->ReadOnlyHub->LastReadonlySetting());
    sync->LocalOnlyStateReady(true);
    // Written straight into the record, as a change by the host would show up; the next frame
    // notices it by comparison.
    Spec().RoundCount = 4;
    frames.Frame();
    EXPECT_EQ(SystemLines(), (std::vector<std::string>{"GameOptionsChanged"}));
    // A changed round count is announced but leaves the player ready. The second round also
    // changes the mode and the word list, and then the toggle runs once for the whole frame, not
    // once for each line.
    EXPECT_EQ(readyToggles, 0);
    Spec().Mode = GameMode::Sync;
    Spec().WordListAssetId = "7";
    Spec().RoundCount = 5;
    frames.Frame();
    // The three new lines come in the order mode, options, word list, although the test assigned
    // the word list before the round count: the check sets the order, not the writes.
    EXPECT_EQ(SystemLines(), (std::vector<std::string>{"GameOptionsChanged", "GameModeChanged", "GameOptionsChanged",
                                                       "GameWordlistChanged"}));
    EXPECT_EQ(readyToggles, 1);
    EXPECT_EQ(sounds.played.back(), "clip 0.3 1.0");
    // Nothing more while the record stays the same; the client's controls follow it.
    frames.Frames(3);
    EXPECT_EQ(SystemLines().size(), 4u);
    EXPECT_EQ(page.modes->ActiveButton->AssignedGameMode(), GameMode::Sync);
    EXPECT_EQ(state.SelectedMode, GameMode::Sync);
}

TEST_F(MatchSettingsTest, AClientsOkChangesNothing) {
    link->hostId = "bob";
    // ML with pixel art is a pair the host's validator would change to Normal. The unchanged hash
    // further down therefore also shows that a client does not repair the record it was given.
    Spec().Mode = GameMode::ML;
    Spec().BrushOptions.StrokeMode = GameSpecialMode::PixelArt;
    frames.Frame();
    page.options->OpenMatchOptions();
    frames.Frame();
    time->RoundCount(5);
    // Taken after the frames and the pending change, so a difference could come only from pressing
    // OK.
    const auto hash = Spec().GetHashCode();
    const std::size_t sent = link->sent.size();
    page.ok->Press();
    EXPECT_EQ(Spec().GetHashCode(), hash);
    EXPECT_EQ(link->sent.size(), sent);
    EXPECT_FALSE(store.HasKey("roundcount"));
    EXPECT_FALSE(store.HasKey("specialstroke"));
    EXPECT_FALSE(page.options->WindowOpen());
}

TEST_F(MatchSettingsTest, HostPromotionMakesThePageEditableWithoutARecordChange) {
    link->hostId = "bob";
    frames.Frame();
    EXPECT_TRUE(page.options->ReadOnlyHub->LastReadonlySetting());
    EXPECT_TRUE(page.modes->ActiveButton->ReadOnly());
    // The record's own hash stays the same through the promotion, so a check that looked at the
    // record alone would miss it.
    const auto hash = Spec().GetHashCode();
    link->hostId = "me";
    frames.Frame();
    EXPECT_EQ(Spec().GetHashCode(), hash);
    EXPECT_FALSE(page.options->ReadOnlyHub->LastReadonlySetting());
    // FrameHash takes a flag beside the record, true now that this player hosts. That makes the
    // frame hash differ although the record does not, and the page refreshes its read-only state.
    EXPECT_EQ(page.options->LastHash(), MatchOptions::FrameHash(Spec(), true));
}

TEST_F(MatchSettingsTest, HiddenSectionShowsTheRecordOnceDisplayed) {
    auto* hidden = platform::SceneObject::Create("Hidden");
    // Made inactive before the component is added, so the section has not been displayed when the
    // values arrive.
    hidden->SetActive(false);
    auto* section = hidden->AddComponent<TimeStandIn>();
    Spec().RoundCount = 4;
    section->SetValues(*page.options);
    EXPECT_TRUE(section->ApplyUpdateAfterSetup);
    Spec().RoundCount = 2;  // the kept copy is what shows
    section->shownRounds = -1;
    hidden->SetActive(true);
    frames.Frames(2);
    EXPECT_EQ(section->shownRounds, 4);
    EXPECT_FALSE(section->ApplyUpdateAfterSetup);
}

// ---- modes

TEST_F(MatchSettingsTest, ModesFillTheButtonsInOrder) {
    HostSetUp();
    page.modes->ChangeModeAsHost(GameMode::Sync, true);
    EXPECT_EQ(page.modes->ActiveButton->AssignedGameMode(), GameMode::Sync);
    std::vector<GameMode> inactive;
    // The active mode is left out and the others keep their fixed order. With Sync active, index 0
    // is Chain, 1 is ML and 2 the battle royale; with Chain active, index 0 is Sync and ML stays
    // at 1.
    for (auto& b : page.modes->InactiveButtons) inactive.push_back(b->AssignedGameMode());
    // Every mode is offered, the battle royale among them.
    EXPECT_EQ(inactive, (std::vector<GameMode>{GameMode::Chain, GameMode::ML, GameMode::AIBattleRoyal,
                                               GameMode::OnlyLobbyDrawing}));
    // Without the classifier the ML button is read-only and labelled; the battle royale
    // is unavailable until its service says otherwise.
    auto& ml = *page.modes->InactiveButtons[1];
    EXPECT_TRUE(ml.ReadOnly());
    EXPECT_TRUE(ml.IncompatibleCPULabel->ActiveSelf());
    EXPECT_EQ(ml.PlayerCountText->Text(), "1-16");
    EXPECT_TRUE(page.modes->InactiveButtons[2]->ReadOnly());
    EXPECT_FALSE(page.modes->InactiveButtons[0]->ReadOnly());
    // Takes effect on the existing button at once, with no frame or reopening in between.
    page.modes->InformBRMLAvailable(true);
    EXPECT_FALSE(page.modes->InactiveButtons[2]->ReadOnly());
    EXPECT_EQ(state.SelectedMode, GameMode::Sync);
}

// Builds the page without the fixture because the text lookup and the language event have to be in
// the services from the start. No frame is stepped, so the test also covers a page that was never
// displayed.
TEST(MatchSettingsLanguage, ModeTextsFollowTheUiLanguage) {
    testsupport::SteppedRuntime frames;
    platform::MemoryKeyValueStore store;
    LobbyMatchSettings settings{store};
    MatchSettingsState state;
    platform::Event<> languageChanged;
    std::string language = "en";
    MatchSettingsServices services;
    services.settings = &settings;
    services.state = &state;
    services.setPlayerLimitMin = NullSeam{"no player-limit control beside this page"};
    services.languageChanged = &languageChanged;
    testsupport::FakeTextLookup texts;
    texts.prefix = language + ":";
    services.uiTexts = &texts;
    LobbyPartyContext party;
    auto* holder = platform::SceneObject::Create("Holder");
    auto* canvas = platform::SceneObject::Create("Canvas");
    MatchSettingsPage page = BuildMatchSettingsPage(*holder, *canvas, services, party);
    page.modes->ConfigureUIForMode(GameMode::Sync, std::nullopt);
    EXPECT_EQ(page.modes->ActiveButton->GameTitle->Text(), "en:SyncModeName");
    language = "de";
    // The lookup must answer in the new language before the event fires, since the handler fetches
    // the texts again while it runs.
    texts.prefix = language + ":";
    languageChanged.Invoke();  // the page is still hidden
    EXPECT_EQ(page.modes->ActiveButton->GameTitle->Text(), "de:SyncModeName");
    EXPECT_EQ(page.modes->InactiveButtons[0]->GameTitle->Text(), "de:ChainModeName");
}

TEST_F(MatchSettingsTest, WhileStreamingMlAsksFirstAndAcceptingDisconnects) {
    bool streaming = true;
    int disconnects = 0;
    std::vector<std::string> prompts;
    std::function<void()> accept;
    // These callbacks are set before HostSetUp opens the page, so the buttons are configured with
    // ML available and a stream connected.
    services.mlCapable = [] { return true; };
    services.streamingConnected = [&] { return streaming; };
    services.disconnectStreaming = [&] {
        ++disconnects;
        // The state has to change with the call: the page asks `streamingConnected` again whenever
        // it needs to know.
        streaming = false;
    };
    services.showPrompt = [&](const std::string& text, std::function<void()> ok) {
        prompts.push_back(text);
        // Keeps the accept action so the test can look at the state between the question and the
        // answer. The returned function stands for closing the prompt and does nothing.
        accept = std::move(ok);
        return std::function<void()>([] {});
    };
    HostSetUp();
    GameModeButton& ml = *page.modes->InactiveButtons[1];
    // Stops here if the button order has changed, because the checks below would then press
    // another mode's button.
    ASSERT_EQ(ml.AssignedGameMode(), GameMode::ML);
    EXPECT_FALSE(ml.ReadOnly());
    EXPECT_TRUE(ml.NoStreamSupportedLabel->ActiveSelf());
    EXPECT_FALSE(page.modes->InactiveButtons[0]->NoStreamSupportedLabel->ActiveSelf());  // Sync streams
    ml.ModeButton->Press();
    EXPECT_EQ(prompts, (std::vector<std::string>{"ModeDoesNotSupportStreaming"}));
    EXPECT_EQ(page.modes->LastMode(), GameMode::Chain);  // nothing changed yet
    // Calling an empty std::function throws, so the test ends here if no prompt came up.
    ASSERT_TRUE(accept);
    accept();
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(page.modes->LastMode(), GameMode::ML);
    // Accepting only picks the mode on the page; it is still pending and needs OK like any other
    // choice.
    EXPECT_EQ(page.modes->PendingChanges().back(), "mode");
}

TEST_F(MatchSettingsTest, MlRepairsPixelArtAndACustomList) {
    HostSetUp();
    page.modifiers->PixelArtToggle->SetIsOn(true);
    page.ok->Press();
    EXPECT_EQ(store.GetString("specialstroke"), "PixelArt");
    // An id that is no built-in list, put directly into the record, so that switching to ML has
    // something to replace.
    Spec().WordListAssetId = "a1b2c3";
    Spec().WordListName = "Custom";
    page.options->OpenMatchOptions();
    page.modes->ChangeModeAsHost(GameMode::ML, true);
    EXPECT_TRUE(page.modifiers->NonToggle->IsOn());  // pixel art gave way, recorded
    page.ok->Press();
    EXPECT_EQ(Spec().Mode, GameMode::ML);
    EXPECT_EQ(Spec().BrushOptions.StrokeMode, GameSpecialMode::Normal);
    // The repair was recorded as a modifier change, so OK also overwrites the stored "PixelArt";
    // otherwise the old choice would come back with the next restored values.
    EXPECT_EQ(store.GetString("specialstroke"), "Normal");
    EXPECT_EQ(Spec().WordListAssetId, "0");
    EXPECT_EQ(Spec().WordListName, "English");

    GameSpec builtIn;
    builtIn.WordListAssetId = "19";
    builtIn.BrushOptions.StrokeMode = GameSpecialMode::PixelArt;
    // Calls the validator directly on a record with a built-in list. Id "19" stays, only the
    // stroke mode is changed, and the load count remains at the 1 from the custom list above.
    ModeSwitchValidator::For(GameMode::ML).Coerce(builtIn, *words);
    EXPECT_EQ(builtIn.WordListAssetId, "19");
    EXPECT_EQ(builtIn.BrushOptions.StrokeMode, GameSpecialMode::Normal);
    EXPECT_EQ(words->builtInLoads, 1);
    // "19" was accepted above and "20" lies just past the range. The whole text has to be an id: a
    // digit among other characters, as in "../3", is not enough.
    for (const char* id : {"20", "-1x", "", "../3"}) EXPECT_EQ(IsBuiltInWordlistId(id), false) << id;
}

TEST_F(MatchSettingsTest, LobbyDrawingTopicAndLeavingIt) {
    HostSetUp();
    // Lobby drawing, then Chain before OK: no word-list change.
    page.modes->ChangeModeAsHost(GameMode::OnlyLobbyDrawing, true);
    // Both choices share the name "mode", so the second replaces the first and lobby drawing never
    // reaches the record.
    page.modes->ChangeModeAsHost(GameMode::Chain, true);
    EXPECT_EQ(page.modes->PendingChanges(), (std::vector<std::string>{"mode"}));
    // The topic edited twice: the text at OK counts, trimmed.
    page.modes->ChangeModeAsHost(GameMode::OnlyLobbyDrawing, true);
    page.modes->LobbyTopicInputField->SetText("cats");
    page.modes->ChangeLobbyTopic();
    page.modes->LobbyTopicInputField->SetText("  dogs  ");
    // Both edits record that the topic changed, but the field is read when OK applies it: "cats"
    // is gone by then and "  dogs  " is stored as "dogs".
    page.modes->ChangeLobbyTopic();
    page.ok->Press();
    EXPECT_EQ(Spec().Mode, GameMode::OnlyLobbyDrawing);
    EXPECT_EQ(Spec().WordListName, "dogs");
    // A topic has no list behind it, so the text fills the id as well as the name.
    EXPECT_EQ(Spec().WordListAssetId, "dogs");
    // Leaving lobby drawing restores the active list at once, before OK.
    page.options->OpenMatchOptions();
    page.modes->ChangeModeAsHost(GameMode::Sync, true);
    EXPECT_EQ(Spec().WordListAssetId, "3");
    EXPECT_EQ(Spec().WordListName, "English words");
    // Only the word list is restored early; the mode itself still waits for OK.
    EXPECT_EQ(Spec().Mode, GameMode::OnlyLobbyDrawing);
}

TEST_F(MatchSettingsTest, ClientTopicFieldShowsOnlyATopicSanitised) {
    link->hostId = "bob";
    Spec().Mode = GameMode::OnlyLobbyDrawing;
    Spec().WordListName = Spec().WordListAssetId = "<b>cats</b>";
    frames.Frame();
    const std::string shown = page.modes->LobbyTopicInputField->Text();
    EXPECT_NE(shown.find("cats"), std::string::npos);
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    Spec().WordListName = "Animals";
    Spec().WordListAssetId = "12";
    // The mode is still lobby drawing, but "Animals" with id "12" is an ordinary list and not a
    // topic, so the field is emptied and does not show the list's name.
    frames.Frame();
    EXPECT_EQ(page.modes->LobbyTopicInputField->Text(), "");
}

// ---- modifiers

TEST_F(MatchSettingsTest, ModifierTogglesRecordOneChange) {
    HostSetUp();
    page.modifiers->GravityToggle->SetIsOn(true);
    page.modifiers->PixelArtToggle->SetIsOn(true);  // a group switch: both handlers run
    // The toggles share one change name, so switching from gravity to pixel art leaves one entry,
    // and OK applies the final selection.
    EXPECT_EQ(page.modifiers->PendingChanges(), (std::vector<std::string>{"modifiers"}));
    EXPECT_FALSE(page.modifiers->PixelArtGranularityReadOnly->LastReadonlySetting());
    page.ok->Press();
    EXPECT_EQ(store.GetString("specialstroke"), "PixelArt");
    EXPECT_EQ(Spec().BrushOptions.StrokeMode, GameSpecialMode::PixelArt);
    // Normal: the grid size is greyed out and read-only.
    page.options->OpenMatchOptions();
    page.modifiers->NonToggle->SetIsOn(true);
    EXPECT_TRUE(page.modifiers->PixelArtGranularityReadOnly->LastReadonlySetting());
    EXPECT_EQ(GetPAOptionKey(2), "Fine");
    // 4 lies one above the highest grid size the settings let through; the lookup throws instead
    // of choosing a near name.
    EXPECT_THROW(GetPAOptionKey(4), std::invalid_argument);
    Spec().PAGranularity = 2;
    // Shows the record straight away, without waiting for a frame check.
    page.options->SetValues();
    EXPECT_EQ(page.modifiers->PixelArtGranularity->SelectedValue(), 2);
}

TEST(GameModifierLabel, NameAndIconFollowTheModifierAndTheLanguage) {
    testsupport::SteppedRuntime frames;
    platform::Event<> languageChanged;
    testsupport::FakeTextLookup texts;
    texts.prefix = "en:";
    auto* object = platform::SceneObject::Create("Label");
    auto* label = object->AddComponent<GameModifierLabel>(&texts, &languageChanged);
    label->ModLabel = platform::SceneObject::Create("Text", object)->AddComponent<platform::Label>();
    label->ModifierImage = platform::SceneObject::Create("Icon", object);
    label->GravitySprite = platform::SceneObject::Create("Gravity", label->ModifierImage.Get());
    // Lets the label start with its text, image and sprite assigned; they have to be in place
    // before this frame.
    frames.Frame();
    label->Set(GameSpecialMode::Weight);
    EXPECT_EQ(label->ModLabel->Text(), "en:GravityLabel");
    EXPECT_TRUE(label->ModifierImage->ActiveSelf());
    label->Set(GameSpecialMode::Normal);
    EXPECT_EQ(label->ModLabel->Text(), "en:NoGameModifierLabel");
    EXPECT_FALSE(label->ModifierImage->ActiveSelf());
    texts.prefix = "de:";
    languageChanged.Invoke();
    // No Set call follows the language change: the label remembers its last modifier and looks the
    // text up again.
    EXPECT_EQ(label->ModLabel->Text(), "de:NoGameModifierLabel");
}

// ---- the description card

TEST(DescCardShift, AlphaFallsThenReturnsInTheSecondHalf) {
    DescCardShift shift;
    shift.from = {0, 0};
    shift.target = {100, 0};
    // At 0.01 s a step the move takes about 20 frames, with x = 50 as the midpoint that splits the
    // checks below.
    shift.moveTime = 0.2f;
    std::vector<DescCardShift::Frame> seen;
    while (!shift.done) seen.push_back(shift.Advance(0.01f));
    bool secondHalf = false;
    float lastFirstHalf = 1;
    // Leaves out the last frame, whose alpha jumps to 1 and would break the second-half range; it
    // is checked on its own at the end.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        const float a = seen[i].alpha;
        // Frames at 0.5 or above are skipped, so the falling check begins once alpha is below one
        // half and then allows no rise up to the midpoint.
        if (seen[i].alpha < 0.5f && !secondHalf && seen[i].position.x < 50) {
            EXPECT_LE(a, lastFirstHalf);
            lastFirstHalf = a;
        }
        // Set before the range check, so the first frame past the midpoint is already held to 0.25
        // to 0.5.
        if (seen[i].position.x > 50) secondHalf = true;
        if (secondHalf) {
            EXPECT_GE(a, 0.25f) << i;
            EXPECT_LE(a, 0.5f) << i;
        }
    }
    EXPECT_NEAR(lastFirstHalf, 0.0f, 0.15f);
    EXPECT_TRUE(shift.swapped);
    EXPECT_EQ(seen.back().alpha, 1.0f);
    // Compared exactly: the last step lands on the target itself, without a rounding rest from the
    // added time steps.
    EXPECT_EQ(seen.back().position, shift.target);
}

}  // namespace
}  // namespace scrivora
