// Tests the streamer options' clamping and storage.
#include <gtest/gtest.h>

#include <memory>

#include "core/persistence/PersistentStore.h"
#include "lobby/settings/MatchOptions.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/LobbyStreamGamemodeSettings.h"
#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Options = LobbyStreamGamemodeSettings;

class StreamerOptionsTest : public StreamingTest {
protected:
    StreamerOptionsTest() { PersistentStore::Install(store); }
    ~StreamerOptionsTest() override { PersistentStore::Install(nullptr); }

    Options* MakeSegment() {
        auto* object = platform::SceneObject::Create("options");
        return object->AddComponent<Options>(hub);
    }

    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    MatchOptions& matchOptions =
        *platform::SceneObject::Create("matchOptions")->AddComponent<MatchOptions>(MatchSettingsServices{});
};

TEST_F(StreamerOptionsTest, IntegerOptionsAreClampedOnReadAndStoredAsWritten) {
    struct Case {
        PersistentInt& option;
        std::int32_t stored;
        std::int32_t read;
    };
    const Case cases[] = {{Options::WhisperInteractionTime(), 5, 10}, {Options::WhisperInteractionTime(), 11, 11},
                          {Options::StageInteractionTime(), 10, 10},  {Options::StageMaxGuesses(), 0, 1},
                          {Options::StageMaxGuesses(), 20000, 9999},  {Options::StageMaxGuesses(), 42, 42}};
    for (const Case& c : cases) {
        c.option.SetValue(c.stored);
        EXPECT_EQ(c.option.Value(), c.read) << c.option.Key() << " " << c.stored;
        EXPECT_EQ(store->GetInt(c.option.Key()), c.stored);
    }
    Options::StageMaxGuesses().SetValue(0);
    EXPECT_EQ(Options::SyncSettings().StageMaxGuesses, 1);
}

TEST_F(StreamerOptionsTest, PickerShowsAValueOutsideTheTableAsCustom) {
    Options::WhisperInteractionTime().SetValue(45);
    Options::StageInteractionTime().SetValue(60);
    EXPECT_EQ(Options::WhisperInteractionTime().Value(), 45);
    Options* segment = MakeSegment();
    EXPECT_EQ(segment->Shown().whisperInteractionTime, 45);
    EXPECT_TRUE(segment->Shown().whisperTimeCustom);
    EXPECT_FALSE(segment->Shown().stageTimeCustom);
    EXPECT_EQ(Options::DropdownIndexOf(60), 2u);
    EXPECT_EQ(segment->SecondString(30), "30 ShortSeconds");
}

TEST_F(StreamerOptionsTest, ChangesAreStoredOnlyOnConfirmAndDroppedOnCancel) {
    Options::StageViewerInAccolades().SetValue(false);
    Options::StageInteractionTime().SetValue(30);
    Options::StageMaxGuesses().SetValue(20);
    Options* segment = MakeSegment();
    segment->OnStageAccoladeChanged(true);
    segment->OnStageInteractionTimeChanged(90);
    segment->OnStageInteractionTimeChanged(120);  // replaces the earlier change of its kind
    segment->OnMaxGuessesChanged("12x");          // letters: the option keeps its value
    EXPECT_FALSE(Options::StageViewerInAccolades().Value());
    EXPECT_EQ(segment->PendingChanges().size(), 3u);
    segment->Apply(matchOptions);
    EXPECT_TRUE(Options::StageViewerInAccolades().Value());
    EXPECT_TRUE(store->GetInt("pp_ssacco") == 1);
    EXPECT_EQ(Options::StageInteractionTime().Value(), 120);
    EXPECT_EQ(Options::StageMaxGuesses().Value(), 20);

    segment->OnMaxGuessesChanged("77");
    segment->OnWhisperSuggestWordChanged(true);
    segment->Discard();
    segment->Apply(matchOptions);
    EXPECT_EQ(Options::StageMaxGuesses().Value(), 20);
    EXPECT_FALSE(Options::WhisperViewerSuggestWords().Value());
}

TEST_F(StreamerOptionsTest, OptionsAreEditableOnlyWhileAChatIsConnected) {
    Options::StageViewersCanGuess().SetValue(false);
    Options* segment = MakeSegment();
    EXPECT_TRUE(segment->WhisperReadOnly);
    EXPECT_TRUE(segment->StageReadOnly);
    EXPECT_TRUE(segment->MaxGuessesReadOnly);
    auto twitch = Connect(Platform::Twitch);
    EXPECT_FALSE(segment->WhisperReadOnly);
    EXPECT_FALSE(segment->StageReadOnly);
    segment->OnStageCanGuessChanged(true);
    EXPECT_FALSE(segment->MaxGuessesReadOnly);
    twitch->Disconnect();
    EXPECT_TRUE(segment->StageReadOnly);
}

TEST_F(StreamerOptionsTest, SwitchingToAModeWithoutStreamingReturnsToTheNormalPage) {
    Options* segment = MakeSegment();
    segment->InformGameModeChange(GameMode::Sync);
    EXPECT_EQ(segment->ShownPage, Options::Page::Normal);
    segment->ClickSyncStreaming();
    segment->InformGameModeChange(GameMode::Sync);
    EXPECT_EQ(segment->ShownPage, Options::Page::SyncStreaming);
    EXPECT_TRUE(segment->LoginContentShown);
    segment->InformGameModeChange(GameMode::Chain);
    EXPECT_EQ(segment->ShownPage, Options::Page::WhisperStreaming);
    EXPECT_TRUE(segment->SidebarButtonsWhisperShown);
    EXPECT_FALSE(segment->SidebarButtonsStageShown);
    segment->InformGameModeChange(GameMode::ML);
    EXPECT_EQ(segment->ShownPage, Options::Page::Normal);
    EXPECT_FALSE(segment->LoginContentShown);
}

TEST_F(StreamerOptionsTest, EnableOnStreamActiveFollowsTheConnection) {
    auto* target = platform::SceneObject::Create("target");
    auto* inverse = platform::SceneObject::Create("inverse");
    auto* object = platform::SceneObject::Create("switch");
    auto* shows = object->AddComponent<EnableOnStreamActive>(hub);
    shows->Target = target;
    auto* hides = object->AddComponent<EnableOnStreamActive>(hub);
    hides->Target = inverse;
    hides->DisableInsteadOfEnable = true;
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
