// The word prompts and the get-ready sequence on screen, driven by scripted input: the
// three word buttons with the chosen one left disabled, the random pick at the end of
// the countdown, nothing sent again after Hide; the type prompt's submit for blanks, the
// dice, one word for three activations; accepting and rejecting a proposed word on its
// background; the get-ready steps in game time. References in match/tests/data.
#include <gtest/gtest.h>

#include "match/getready/GetReady.h"
#include "match/prompts/AcceptCustomWordPrompt.h"
#include "match/prompts/ChooseWordModule.h"
#include "match/prompts/MatchScreenCaches.h"
#include "match/prompts/TypeWordPrompt.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora::match_test {
namespace {

// The object must carry a Button, as the component is used without a null check.
bool Interactable(platform::SceneObject& object) { return object.GetComponent<platform::Button>()->Interactable(); }

struct ChooseRig : MatchScreenRig {
    ChooseWordModule* module = nullptr;
    // The std::uint8_t index is widened to int, so the vector compares with plain int lists and
    // failures print numbers, not characters.
    std::vector<int> sent;
    std::vector<bool> pleaseWait;
    ChooseRig() {
        module = ChooseWordModule::Build(*root, services);
        // Both hooks capture this, so what the module reports lands in the rig's own vectors. They
        // are set before the first frames run.
        module->SendOwnWord = [this](std::uint8_t i) { sent.push_back(i); };
        module->SetPleaseWait = [this](bool on) { pleaseWait.push_back(on); };
        Run(1);
    }
};

TEST(WordPromptScreen, ChoosingAWordLeavesOnlyTheChosenButtonDisabled) {
    ChooseRig rig;
    SyncedTimerState timer(20, 0);
    std::vector<std::string> cues;
    // The third word carries markup, so the screenshot also settles how a word with tags is drawn.
    rig.module->Activate({"apple", "bridge", "<b>cloud</b>"}, &timer, true, true,
                         [&](const SyncedTimerState&) { cues.push_back("ChainChoice"); });
    rig.Run();
    EXPECT_EQ(cues.size(), 1u);
    ExpectScreen(rig.Render(), "choose-word.png");

    rig.Click("ChooseWord.Option1");
    // The number in the button's name is the index that is sent: Option1 sends 1, the second word.
    EXPECT_EQ(rig.sent, (std::vector<int>{1}));
    EXPECT_EQ(rig.pleaseWait, (std::vector<bool>{true}));
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"ChooseWord@0.3"}));
    EXPECT_TRUE(rig.module->HasSubmitted());
    EXPECT_FALSE(rig.Named("ChooseWord.Option0").ActiveSelf());
    EXPECT_FALSE(rig.Named("ChooseWord.Option2").ActiveSelf());
    ASSERT_TRUE(rig.Named("ChooseWord.Option1").ActiveSelf());
    EXPECT_FALSE(Interactable(rig.Named("ChooseWord.Option1")));
    ExpectScreen(rig.Render(), "choose-word-chosen.png");
    // The countdown running out after a choice picks nothing more.
    rig.RunSeconds(21);
    // The 21 seconds outlast the 20-second timer. In the next test a timer running out makes a
    // pick by itself, so a count still at 1 shows that the earlier choice prevents it.
    EXPECT_EQ(rig.sent.size(), 1u);

    rig.module->ResendToHost();
    EXPECT_EQ(rig.sent, (std::vector<int>{1, 1}));
    // Hide drops the choice, so the resend after it adds nothing: the count stays at 2, from the
    // click and the first resend.
    rig.module->Hide();
    rig.module->ResendToHost();
    EXPECT_EQ(rig.sent.size(), 2u);
    EXPECT_FALSE(rig.module->HasSubmitted());
}

TEST(WordPromptScreen, TheCountdownPicksAWordAndAReconnectKeepsTheChoice) {
    ChooseRig rig;
    SyncedTimerState timer(2, 0);
    rig.module->Activate({"a", "b", "c"}, &timer, true, true, {});
    rig.RunSeconds(2.5);
    // An assertion that stops the test, because the lines below read sent[0], which must not be
    // touched on an empty vector.
    ASSERT_EQ(rig.sent.size(), 1u);
    // The pick is random, so only its range can be checked: 0 to 2 for three words.
    EXPECT_LT(rig.sent[0], 3);
    // The index is kept in the match's store rather than in the module, which is how a newly built
    // module can find it.
    EXPECT_EQ(rig.match.ModeStore<MatchScreenCaches>().CachedWordIdx, rig.sent[0]);
    // A rebuilt screen activated for the same round (a reconnection) repeats the choice.
    ChooseWordModule* rebuilt = ChooseWordModule::Build(*rig.root, rig.services);
    // A separate vector, so sends from the rebuilt module are not mixed with those of the first
    // one, which still exists.
    std::vector<int> resent;
    rebuilt->SendOwnWord = [&](std::uint8_t i) { resent.push_back(i); };
    rebuilt->Activate({"a", "b", "c"}, &timer, false, false, {});
    rebuilt->ResendToHost();
    // One entry after both Activate and ResendToHost: taking up the round again does not send the
    // choice a second time.
    EXPECT_EQ(resent, (std::vector<int>{rig.sent[0]}));
    // A new round forgets it.
    rebuilt->Activate({"d", "e", "f"}, &timer, true, false, {});
    // The third argument of Activate is true this time, which starts a new round, so there is no
    // choice left to send and the count stays at 1.
    rebuilt->ResendToHost();
    EXPECT_EQ(resent.size(), 1u);
}

struct TypeRig : MatchScreenRig {
    TypeWordPrompt* prompt = nullptr;
    std::vector<std::string> words;
    TypeRig() {
        prompt = TypeWordPrompt::Build(*root, services);
        Run(1);
    }
    // Activates the same prompt each time without hiding it first, so calling it repeatedly
    // imitates successive rounds on one screen.
    void Open() {
        prompt->ActivateForNeighbour(
            {"avatar-1", "Ann", Platform::None}, {"avatar-2", "Bob", Platform::None},
            [this](const std::string& w) { words.push_back(w); }, [] { return "lantern"; });
        Run(1);
    }
};

TEST(WordPromptScreen, TheTypePromptSubmitsOnlyAWordAndOnlyOnce) {
    TypeRig rig;
    for (int i = 0; i < 3; ++i) rig.Open();  // three rounds' activations
    EXPECT_TRUE(rig.prompt->InputHasFocus());
    EXPECT_FALSE(Interactable(rig.Named("TypeWord.Submit")));
    rig.Type("   ");
    // Three spaces count as no word, so the button stays disabled. Enter does not go through the
    // button, so it is tried separately below.
    EXPECT_FALSE(Interactable(rig.Named("TypeWord.Submit")));
    rig.PressEnter();  // blanks are not sent
    EXPECT_TRUE(rig.words.empty());
    ExpectScreen(rig.Render(), "type-word-blank.png");

    rig.Click("TypeWord.Shuffle");
    EXPECT_TRUE(Interactable(rig.Named("TypeWord.Submit")));
    rig.Open();
    rig.Type("  my word ");
    rig.Click("TypeWord.Submit");
    // The prompt has been activated four times by now, yet one word arrives, so earlier
    // activations leave no extra submit behind. Nothing of the shuffled word is left in it either.
    EXPECT_EQ(rig.words, (std::vector<std::string>{"  my word "}));  // untrimmed: the host trims
    EXPECT_EQ(rig.greenlit, rig.words);
    // The dice and Submit have both been pressed, but only one of the two presses adds to this
    // count.
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_FALSE(rig.prompt->Showing());
    // The prompt is hidden by now, so Enter must not send the word again.
    rig.PressEnter();
    EXPECT_EQ(rig.words.size(), 1u);
}

TEST(WordPromptScreen, TheShuffledWordGoesOutWithEnter) {
    TypeRig rig;
    rig.Open();
    rig.Click("TypeWord.Shuffle");
    ExpectScreen(rig.Render(), "type-word-shuffled.png");
    // Pressing the dice may take the focus off the field, so it is selected again to receive
    // Enter.
    rig.prompt->InputField.Get()->Select();
    rig.PressEnter();
    EXPECT_EQ(rig.words, (std::vector<std::string>{"lantern"}));
}

TEST(WordPromptScreen, AcceptAndRejectOnTheBackgroundOfWhoseWordItIs) {
    MatchScreenRig rig;
    AcceptCustomWordPrompt* prompt = AcceptCustomWordPrompt::Build(*rig.root, rig.services);
    rig.Run(1);
    std::vector<bool> answers;
    auto decide = [&](bool a) { answers.push_back(a); };
    prompt->Activate({"avatar-1", "Ann", Platform::None}, {"avatar-2", "Bob", Platform::None}, decide, "pirate");
    rig.Run();
    // The second person decides the background: Platform::None gives the normal colour here, and
    // Platform::Twitch gives the stream colour below.
    EXPECT_EQ(prompt->BackgroundImg.Get()->color, prompt->BgColorNormal);
    rig.Click("AcceptWord.Accept");
    rig.Click("AcceptWord.Accept");  // hidden: no second answer
    prompt->Activate({"avatar-1", "Ann", Platform::None}, {"", "viewer42", Platform::Twitch}, decide, "volcano");
    rig.Run();
    EXPECT_EQ(prompt->BackgroundImg.Get()->color, prompt->BgColorStream);
    ExpectScreen(rig.Render(), "accept-word-stream.png");
    rig.Click("AcceptWord.Reject");
    // Three clicks, two answers: a second Accept that got through would make this true, true,
    // false.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(prompt->Showing());
    // Without an action the prompt only hides.
    prompt->Activate({}, {}, nullptr, "x");
    // Calling an empty std::function throws, so this click passes only if the prompt checks the
    // action first.
    rig.Click("AcceptWord.Accept");
    EXPECT_FALSE(prompt->Showing());
}

TEST(GetReadyScreen, TheSequenceTakesItsStepsInGameTime) {
    MatchScreenRig rig;
    GetReady* ready = GetReady::Build(*rig.root, rig.services);
    rig.Run(1);
    int completed = 0;
    ready->Play("Get ready to draw!", [&] { ++completed; });
    // Times below add up from Play: 0.35, 0.75, 2.75 and 2.85 seconds.
    rig.RunSeconds(0.35);
    ExpectScreen(rig.Render(), "get-ready.png");
    rig.RunSeconds(0.4);  // 0.75 s: the first sheet flies
    EXPECT_TRUE(ready->FlyAwayAnim[0].Get()->Flying());
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"Whoosh1@0.5"}));
    rig.RunSeconds(2.0);  // 2.75 s
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ready->IsActive());
    rig.RunSeconds(0.1);  // 2.85 s
    // The end falls between 2.75 and 2.85 seconds, so a change of 0.1 seconds or more in the
    // sequence's length breaks one of the two checks.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ready->IsActive());
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"Whoosh1@0.5", "Whoosh2@0.5", "Whoosh3@0.5", "Disappear@0.5"}));

    // Hidden midway: no callback; played again: every sheet is back.
    ready->Play("again", [&] { ++completed; });
    // One second is past the first flight, seen at 0.75 seconds above, so at least one sheet has
    // left when the screen is hidden.
    rig.RunSeconds(1.0);
    ready->Hide();
    // Longer than the whole sequence, so one still running after Hide would finish here and raise
    // the count to 2.
    rig.RunSeconds(3.0);
    EXPECT_EQ(completed, 1);
    ready->Play("again", [&] { ++completed; });
    // No frame runs after Play, so Play itself must bring the sheets back.
    for (const auto& sheet : ready->FlyAwayAnim) EXPECT_TRUE(sheet.Get()->Object().ActiveSelf());
}

TEST(GetReadyScreen, SheetsStandStillWhileTheGameIsPausedAndRestartWhenFlownAgain) {
    MatchScreenRig rig;
    GetReady* ready = GetReady::Build(*rig.root, rig.services);
    rig.Run(1);
    ready->Play("x", {});
    PaperFlyAwayAnim* sheet = ready->FlyAwayAnim[0].Get();
    auto& rt = platform::RectTransform::Of(sheet->Object());
    // Flown directly, so the test need not wait for the sequence to reach this sheet.
    sheet->FlyAway();
    rig.RunSeconds(0.2);
    const platform::Vector2 at = rt.AnchoredPosition();
    const float turned = rt.LocalEulerAngles().z;
    // Makes sure the sheet has moved; otherwise the standstill checks below would pass for one
    // that never flew.
    EXPECT_NE(at.x, 0.0f);
    rig.scene.runtime.SetTimeScale(0);
    rig.RunSeconds(1.0);
    // Exact comparison works here, since at time scale 0 nothing is added to the position or the
    // angle.
    EXPECT_EQ(rt.AnchoredPosition().x, at.x);
    EXPECT_EQ(rt.LocalEulerAngles().z, turned);
    rig.scene.runtime.SetTimeScale(1);
    // Flown again mid-flight: back at the start, opaque, with the rotation it reached.
    sheet->FlyAway();
    // Read without running a frame, so the reset has to happen inside FlyAway.
    EXPECT_EQ(rt.AnchoredPosition().x, 0.0f);
    EXPECT_EQ(sheet->CanvasGroup.Get()->alpha, 1.0f);
    // Unlike position and alpha, the rotation is not reset, so a sheet flown repeatedly does not
    // return to its first angle.
    EXPECT_GT(rt.LocalEulerAngles().z, turned);
}

}  // namespace
}  // namespace scrivora::match_test
