// Tests the streamer options' keys, clamping and storage, one set per client store, and their page.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "lobby/settings/MatchOptions.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/LobbyStreamGamemodeSettings.h"
#include "streaming/StreamerOptions.h"
#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Options = LobbyStreamGamemodeSettings;

// Gives each test its own empty memory store with options on top of it, so values from one test
// cannot reach the next. The store comes before the options because they are constructed from a
// reference to it and must not outlive it.
class StreamerOptionsTest : public StreamingTest {
protected:
    // Creates the settings page on the fixture's hub and options. Tests that check what the page
    // shows write their options before calling this.
    Options* MakeSegment() {
        auto* object = platform::SceneObject::Create("options");
        return object->AddComponent<Options>(hub, options);
    }

    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    StreamerOptions options{*store};
    MatchOptions& matchOptions =
        *platform::SceneObject::Create("matchOptions")->AddComponent<MatchOptions>(MatchSettingsServices{});
};

TEST_F(StreamerOptionsTest, IntegerOptionsAreClampedOnReadAndStoredAsWritten) {
    // Holds a reference to the option, so the table can run several values through the same one
    // and each write replaces the one before.
    struct Case {
        PersistentInt& option;
        std::int32_t stored;
        std::int32_t read;
    };
    // WhisperInteractionTime has a lower limit of 10, so 5 reads as 10 and 11 is left alone;
    // StageInteractionTime is tested right at 10. StageMaxGuesses is kept within 1 to 9999, so 0
    // reads as 1 and 20000 as 9999.
    const Case cases[] = {{options.WhisperInteractionTime, 5, 10}, {options.WhisperInteractionTime, 11, 11},
                          {options.StageInteractionTime, 10, 10},  {options.StageMaxGuesses, 0, 1},
                          {options.StageMaxGuesses, 20000, 9999},  {options.StageMaxGuesses, 42, 42}};
    for (const Case& c : cases) {
        c.option.SetValue(c.stored);
        EXPECT_EQ(c.option.Value(), c.read) << c.option.Key() << " " << c.stored;
        // Clamping happens on reading only: the store still holds the raw number, for example
        // 20000 where Value gives 9999.
        EXPECT_EQ(store->GetInt(c.option.Key()), c.stored);
    }
    options.StageMaxGuesses.SetValue(0);
    // The settings handed out as a group must be clamped too, not just the single option.
    EXPECT_EQ(options.SyncSettings().StageMaxGuesses, 1);
}

// Stored files rely on these keys and defaults.
TEST_F(StreamerOptionsTest, KeysAndDefaultsAreThoseOfTheStoredFiles) {
    // Nothing has been written to this test's store, so each value read here is the option's
    // default. Renaming a key would make values already stored under the old one unreachable.
    const std::pair<const PersistentBool*, const char*> flags[] = {
        {&options.WhisperVoteGameModifiers, "pp_swgamemode"}, {&options.WhisperViewerSuggestWords, "pp_swsuggest"},
        {&options.WhisperViewerVoteIfMatch, "pp_swvotema"},   {&options.WhisperViewerInAccolades, "pp_swacco"},
        {&options.StageVoteGameModifiers, "pp_ssgamemode"},   {&options.StageViewersCanGuess, "pp_sscanguess"},
        {&options.StageViewerInAccolades, "pp_ssacco"}};
    for (const auto& [flag, key] : flags) {
        EXPECT_EQ(flag->Key(), key);
        EXPECT_FALSE(flag->Value()) << key;
    }
    struct Number {
        const PersistentInt& option;
        const char* key;
        std::int32_t value;
    };
    const Number numbers[] = {{options.WhisperInteractionTime, "pp_swinter", 30},
                              {options.StageInteractionTime, "pp_ssinter", 30},
                              {options.StageMaxGuesses, "pp_ssmg", 20}};
    for (const Number& n : numbers) {
        EXPECT_EQ(n.option.Key(), n.key);
        EXPECT_EQ(n.option.Value(), n.value) << n.key;
    }
}

// Two clients in one process: each one's options read, cache and write its own store.
TEST_F(StreamerOptionsTest, EachClientsOptionsKeepToItsOwnStore) {
    platform::MemoryKeyValueStore otherStore;
    StreamerOptions other(otherStore);
    options.StageViewersCanGuess.SetValue(true);
    // Each direction is checked: 42 written here leaves the other client at its default of 20, and
    // 90 written there leaves this one at 30.
    options.StageMaxGuesses.SetValue(42);
    EXPECT_FALSE(other.StageViewersCanGuess.Value());
    EXPECT_EQ(other.SyncSettings().StageMaxGuesses, 20);
    // Reading an option from the other store must not create the key there either.
    EXPECT_FALSE(otherStore.HasKey("pp_sscanguess"));
    other.WhisperInteractionTime.SetValue(90);
    EXPECT_EQ(options.ChainSettings().WhisperInteractionTime, 30);
    EXPECT_EQ(store->GetInt("pp_ssmg"), 42);
}

TEST_F(StreamerOptionsTest, PickerShowsAValueOutsideTheTableAsCustom) {
    // 45 is not an entry of the picker's table, while 60 is the entry at index 2, so just the
    // whisper time is flagged as custom. The value itself is shown unchanged and not moved to a
    // neighbouring entry.
    options.WhisperInteractionTime.SetValue(45);
    options.StageInteractionTime.SetValue(60);
    EXPECT_EQ(options.WhisperInteractionTime.Value(), 45);
    Options* segment = MakeSegment();
    EXPECT_EQ(segment->Shown().whisperInteractionTime, 45);
    EXPECT_TRUE(segment->Shown().whisperTimeCustom);
    EXPECT_FALSE(segment->Shown().stageTimeCustom);
    EXPECT_EQ(Options::DropdownIndexOf(60), 2u);
    EXPECT_EQ(segment->SecondString(30), "30 ShortSeconds");
}

TEST_F(StreamerOptionsTest, ChangesAreStoredOnlyOnConfirmAndDroppedOnCancel) {
    options.StageViewerInAccolades.SetValue(false);
    options.StageInteractionTime.SetValue(30);
    options.StageMaxGuesses.SetValue(20);
    Options* segment = MakeSegment();
    segment->OnStageAccoladeChanged(true);
    // Changes are held by kind, so 120 takes the place of 90. With the accolade and the guess
    // limit that makes three pending changes, not four.
    segment->OnStageInteractionTimeChanged(90);
    segment->OnStageInteractionTimeChanged(120);  // replaces the earlier change of its kind
    // The unusable text still counts as a pending change; it is turned down when applied, which
    // leaves StageMaxGuesses at 20.
    segment->OnMaxGuessesChanged("12x");          // letters: the option keeps its value
    EXPECT_FALSE(options.StageViewerInAccolades.Value());
    EXPECT_EQ(segment->PendingChanges().size(), 3u);
    segment->Apply(matchOptions);
    EXPECT_TRUE(options.StageViewerInAccolades.Value());
    // A boolean option is stored as the integer 1 when it is on.
    EXPECT_TRUE(store->GetInt("pp_ssacco") == 1);
    EXPECT_EQ(options.StageInteractionTime.Value(), 120);
    EXPECT_EQ(options.StageMaxGuesses.Value(), 20);

    segment->OnMaxGuessesChanged("77");
    segment->OnWhisperSuggestWordChanged(true);
    // Discard empties the pending changes, so the Apply that follows has nothing to store, not
    // even the valid 77.
    segment->Discard();
    segment->Apply(matchOptions);
    EXPECT_EQ(options.StageMaxGuesses.Value(), 20);
    EXPECT_FALSE(options.WhisperViewerSuggestWords.Value());
}

TEST_F(StreamerOptionsTest, OptionsAreEditableOnlyWhileAChatIsConnected) {
    // The guess limit needs two things to be editable: a connected chat and viewers being allowed
    // to guess. Turning the second off first lets the test see them separately.
    options.StageViewersCanGuess.SetValue(false);
    Options* segment = MakeSegment();
    EXPECT_TRUE(segment->WhisperReadOnly);
    EXPECT_TRUE(segment->StageReadOnly);
    EXPECT_TRUE(segment->MaxGuessesReadOnly);
    auto twitch = Connect(Platform::Twitch);
    EXPECT_FALSE(segment->WhisperReadOnly);
    EXPECT_FALSE(segment->StageReadOnly);
    // The limit follows the pending choice on the page; the change has not been applied at this
    // point.
    segment->OnStageCanGuessChanged(true);
    EXPECT_FALSE(segment->MaxGuessesReadOnly);
    twitch->Disconnect();
    EXPECT_TRUE(segment->StageReadOnly);
}

TEST_F(StreamerOptionsTest, SwitchingToAModeWithoutStreamingReturnsToTheNormalPage) {
    Options* segment = MakeSegment();
    // Naming a mode that has streaming does not open its streaming page by itself; the page
    // changes only with the click below.
    segment->InformGameModeChange(GameMode::Sync);
    EXPECT_EQ(segment->ShownPage, Options::Page::Normal);
    segment->ClickSyncStreaming();
    // Announcing the mode that is already shown must not throw the user back to the normal page.
    segment->InformGameModeChange(GameMode::Sync);
    EXPECT_EQ(segment->ShownPage, Options::Page::SyncStreaming);
    EXPECT_TRUE(segment->LoginContentShown);
    // From one streaming page a change of mode leads to the new mode's streaming page, and the
    // side buttons change with it.
    segment->InformGameModeChange(GameMode::Chain);
    EXPECT_EQ(segment->ShownPage, Options::Page::WhisperStreaming);
    EXPECT_TRUE(segment->SidebarButtonsWhisperShown);
    EXPECT_FALSE(segment->SidebarButtonsStageShown);
    segment->InformGameModeChange(GameMode::ML);
    EXPECT_EQ(segment->ShownPage, Options::Page::Normal);
    EXPECT_FALSE(segment->LoginContentShown);
}

// Two switches with opposite settings sit on one object and act on other objects, so neither can
// turn off the object that carries them.
TEST_F(StreamerOptionsTest, EnableOnStreamActiveFollowsTheConnection) {
    auto* target = platform::SceneObject::Create("target");
    auto* inverse = platform::SceneObject::Create("inverse");
    auto* object = platform::SceneObject::Create("switch");
    auto* shows = object->AddComponent<EnableOnStreamActive>(hub);
    shows->Target = target;
    auto* hides = object->AddComponent<EnableOnStreamActive>(hub);
    hides->Target = inverse;
    hides->DisableInsteadOfEnable = true;
    // Target and direction are set after the component was added, so each is disabled and enabled
    // again to apply the current connection state with those settings.
    shows->SetEnabled(false);
    shows->SetEnabled(true);
    hides->SetEnabled(false);
    hides->SetEnabled(true);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_TRUE(inverse->ActiveSelf());
    auto youtube = Connect(Platform::YouTube);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(inverse->ActiveSelf());
}

}  // namespace
}  // namespace scrivora::testing
