// ML BR: machine-learning battle royale. The GU-355 creature: asleep while the match fills, awake
// at the start, its health and skin following the rounds.
#include "modes/ai/royale/creature/MLBRGU355Controller.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "core/text/TalvenStringExt.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/sync/stage/StageArt.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"
#include "ui/anim/HelperAnims.h"

namespace scrivora {

namespace {

// The sound volumes and timings used by the steps below. The two delays are counted from the start
// of their sequence: 1.3 s falls inside the 3.0 s transform clip, while 2.0 s falls half a second
// after the 1.5 s hit clip has given way to the purified idle.
constexpr float kBootVolume = 0.5f;
constexpr float kSoundVolume = 0.6f;
constexpr float kFlickerVolume = 0.2f;
constexpr float kSpeechFlickerSeconds = 0.4f;
constexpr double kTransformSoundDelay = 1.3;
constexpr double kPurifySoundDelay = 2.0;

// A handle that is unset or whose object is gone is skipped, so the sequences run on when a part
// of the scene is absent.
void Show(const platform::Handle<platform::SceneObject>& object, bool on) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(on);
}

// The first image on the object or under it, inactive ones included.
platform::Image* FirstImage(platform::SceneObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* own = object->GetComponent<platform::Image>()) return own;
    return object->GetComponentInChildren<platform::Image>(true);
}

}  // namespace

// Built once on first use and then shared by every caller. The lengths are more than display data:
// EndTime reads them, so the wake-up (2.5 s), transform (3.0 s) and hit (1.5 s) values set when
// the next part of each sequence starts. A clip passed to Play has to be listed here under the
// same name.
std::shared_ptr<const SkeletonData> GU355Skeleton() {
    static const auto data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->Name = "gu355";
        const std::pair<const char*, float> clips[] = {
            {MLBRGU355Controller::kIncubate, 2.0f},    {MLBRGU355Controller::kWakeUp, 2.5f},
            {MLBRGU355Controller::kIdle, 2.0f},        {MLBRGU355Controller::kTransform, 3.0f},
            {MLBRGU355Controller::kGigaIdle, 2.0f},    {MLBRGU355Controller::kHit, 1.5f},
            {MLBRGU355Controller::kPurifiedIdle, 2.0f}};
        for (const auto& [name, seconds] : clips)
            d->Animations.push_back(std::make_shared<SkeletonAnimationClip>(SkeletonAnimationClip{name, seconds}));
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return data;
}

MLBRGU355Controller::MLBRGU355Controller(std::shared_ptr<const BRSceneryServices> services, BRCreatureMatch match)
    : services_(std::move(services)), match_(std::move(match)) {}

// Does nothing until the view exists and has its skeleton data, so the builder fills in both
// before it calls SetStart. Track 0 is the one EndTime reads back.
void MLBRGU355Controller::Play(const char* animation, bool loop) {
    SkeletonView* view = SkeletonDisplay.Get();
    if (view == nullptr || view->skeletonData == nullptr) return;
    view->AnimationState.SetAnimation(0, view->skeletonData->FindAnimation(animation), loop);
    view->RefreshSprite();
}

// Gives the full length of the clip on track 0, not the time left. It is therefore read straight
// after Play, when the clip has just begun. Without a view or a clip it answers 0, so a sequence
// goes on without a clip to wait for.
float MLBRGU355Controller::EndTime() const {
    const SkeletonView* view = SkeletonDisplay.Get();
    if (view == nullptr) return 0;
    const SkeletonTrackEntry* entry = view->AnimationState.GetCurrent(0);
    return entry && entry->Animation ? entry->Animation->Duration : 0;
}

// The name is stored before the view is looked up, so Skin() answers correctly even with no view.
void MLBRGU355Controller::SetSkin(std::string skin) {
    skin_ = std::move(skin);
    SkeletonView* view = SkeletonDisplay.Get();
    if (view == nullptr) return;
    // The stand-in draws a skin as a tint: green at full health, red when low, violet giga.
    if (skin_.rfind("Giga_Health_", 0) == 0) {
        view->color =
            skin_ == "Giga_Health_1" ? platform::Color{0.75f, 0.55f, 1.0f, 1} : platform::Color{0.55f, 0.3f, 0.8f, 1};
        return;
    }
    // The last character of the name is taken as the health digit, so names must end in a single
    // digit; an empty name counts as 6. Normal_Health_6 gives h = 1 and the tint 0.4, 0.95, 0.4;
    // Normal_Health_3 gives h = 0.5 and 0.7, 0.65, 0.4; Normal_Health_0 gives 1.0, 0.35, 0.4.
    const int n = skin_.empty() ? 6 : skin_.back() - '0';
    const float h = std::clamp(float(n) / 6.0f, 0.0f, 1.0f);
    view->color = {1.0f - 0.6f * h, 0.35f + 0.6f * h, 0.4f, 1};
}

void MLBRGU355Controller::SetStart() {
    CurrentState = GuState::Asleep;
    Play(kIncubate, true);
}

// The state changes before the step starts, so a second call during the wake-up returns at once
// instead of replaying it. On an inactive or disabled creature only the state changes; no sound or
// clip is played.
void MLBRGU355Controller::TransitionToNormal() {
    if (CurrentState == GuState::Awake) return;
    CurrentState = GuState::Awake;
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(WakeUp());
}

platform::TimedStep MLBRGU355Controller::WakeUp() {
    services_->Sound(BootSound, kBootVolume);
    Play(kWakeUp, false);
    // The back ships connect only after this wait. TransitionToGiga stops the step, so a creature
    // turned giga during the wake-up never connects them.
    co_await platform::WaitSeconds(EndTime());
    Play(kIdle, true);
    if (ShipManager* ships = Ships.Get())
        for (const auto& back : ships->BackShips)
            if (BackShip* ship = back.Get()) ship->Connect();
}

// Scales the share of players left to seven steps, 0 to 6. For example 12 of 16 gives 4.5, which
// rounds to 4, and 4 of 16 gives 1.5, which rounds to 2. More players left than at the start is
// clamped: 8 starting and 20 remaining give 15, shown as 6.
int MLBRGU355Controller::HealthIndex(int starting, int remaining) {
    // A match without a starting count shows full health rather than dividing by zero.
    if (starting <= 0) return 6;
    const float n = static_cast<float>(remaining) / static_cast<float>(starting) * 6.0f;
    // Round to nearest, halves to even (the default rounding mode).
    const int rounded = static_cast<int>(std::nearbyint(n));
    return std::clamp(rounded, 0, 6);
}

void MLBRGU355Controller::SetHealth(int starting, int remaining) {
    SetSkin("Normal_Health_" + std::to_string(HealthIndex(starting, remaining)));
}

void MLBRGU355Controller::SetGigaHealth() { SetSkin("Giga_Health_1"); }

// Runs once per creature state: a second epic round finds Giga and returns before any wire, music
// or pod is touched. The running steps are stopped after the wires are destroyed, so an unfinished
// wake-up cannot connect new ones afterwards. The Giga_Health_1 skin set here lasts only when the
// step cannot start, since Transform replaces it at once with Giga_Health_3.
void MLBRGU355Controller::TransitionToGiga() {
    if (CurrentState == GuState::Giga) return;
    SetGigaHealth();
    CurrentState = GuState::Giga;
    DataWireDestruct::Destruct(*services_);
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(Transform());
}

// The clip name is taken by value because the step outlives the call that started it; the
// coroutine keeps its own copy across the wait.
platform::TimedStep MLBRGU355Controller::DelayedSound(std::string clip, float volume, double delay) {
    co_await platform::WaitSeconds(delay);
    services_->Sound(clip, volume);
}

// The ships leave and the music changes at the start, the sound follows at 1.3 s, and at 3.0 s,
// when the clip ends, the idle loop begins and the pods launch. The sound is a separate step so
// that its delay runs alongside the clip instead of lengthening the sequence.
platform::TimedStep MLBRGU355Controller::Transform() {
    SetSkin("Giga_Health_3");
    Play(kTransform, false);
    if (ShipManager* ships = Ships.Get()) {
        if (FrontShip* front = ships->Front.Get()) front->MoveAwayAsync();
        for (const auto& back : ships->BackShips)
            if (BackShip* ship = back.Get()) ship->MoveAwayAsync();
    }
    StartStep(DelayedSound(TransformGigaSound, kSoundVolume, kTransformSoundDelay));
    if (match_.musicTransition) match_.musicTransition("Epic");
    co_await platform::WaitSeconds(EndTime());
    Play(kGigaIdle, true);
    if (Podmanager* pods = PodManager.Get()) pods->Launch();
}

// The state is set before the step starts, so a repeat during the long sequence is refused with a
// warning and cannot run a second speech or grant a second reward.
void MLBRGU355Controller::Purify() {
    if (CurrentState == GuState::Purified) {
        LogHelper::Warn("Unable to purify GU: Already purified :|");
        return;
    }
    CurrentState = GuState::Purified;
    if (IsActiveAndEnabled()) StartStep(PurifyStep());
}

// Fades the black image over one second, in to opaque or out to clear. The clamp makes the last
// pass write exactly 1 or 0 even when a frame overshoots, for example elapsed 1.01. The image is
// looked up through its handle on each pass because it may be destroyed between frames; the timing
// then still runs to its end.
platform::TimedStep MLBRGU355Controller::FadeBlack(bool in) {
    platform::Image* image = FirstImage(BlackScreen.Get());
    platform::Handle<platform::Image> black(image);
    float elapsed = 0;
    for (;;) {
        const float a = std::clamp(elapsed, 0.0f, 1.0f);
        if (platform::Image* i = black.Get()) i->color = {0, 0, 0, in ? a : 1 - a};
        if (elapsed >= 1.0f) break;
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
}

// Counted from the call, leaving out frame rounding: hit clip at 0 s, purified idle at 1.5, sound
// at 2.0, black screen fading in from 3.0 to 4.0, fading out from 5.0 to 6.0, and the speech at
// 8.0. A change to one wait shifts everything after it except the sound, which has its own timer.
platform::TimedStep MLBRGU355Controller::PurifyStep() {
    if (match_.musicTransition) match_.musicTransition("Silence");
    StartStep(DelayedSound(PurifySound, kSoundVolume, kPurifySoundDelay));
    Play(kHit, false);
    co_await platform::WaitSeconds(EndTime());
    SetSkin("Giga_Health_1");
    Play(kPurifiedIdle, true);
    co_await platform::WaitSeconds(1.5);
    Show(BlackScreen, true);
    co_await FadeBlack(true);
    // The front view is swapped for the side view and the left pod gets its final position while
    // the screen is fully black, so the jump is not seen.
    Show(FrontGu, false);
    Show(SideGu, true);
    if (Podmanager* pods = PodManager.Get()) pods->SetLeftPodFinalPos(FinalPodPos);
    co_await platform::WaitSeconds(1.0);
    co_await FadeBlack(false);
    Show(BlackScreen, false);
    LogHelper::Debug("GU has been purified!");
    co_await platform::WaitSeconds(2.0);
    co_await SpeechStep();
}

// Plays one random flicker clip, then sets the text and flickers it on. The clip plays even when
// there is no label.
void MLBRGU355Controller::Say(const std::string& text) {
    if (!Flickers.empty()) {
        // A random value of 0.5 with three clips gives 1.5, so index 1. The minimum covers a
        // source that returns exactly 1, which would otherwise give index 3, past the end.
        const std::size_t pick =
            std::min(Flickers.size() - 1, static_cast<std::size_t>(services_->Random01() * float(Flickers.size())));
        services_->Sound(Flickers[pick], kFlickerVolume);
    }
    platform::Label* speech = Speech.Get();
    if (speech == nullptr) return;
    speech->SetText(text);
    // The lambda borrows the services without owning them; the controller's services_ member is
    // what keeps them alive while the flicker runs.
    const BRSceneryServices* services = services_.get();
    HelperAnims::Random01 random = [services] { return services->Random01(); };
    StartStep(HelperAnims::FlickerOn(speech->Object(), kSpeechFlickerSeconds, random));
}

platform::TimedStep MLBRGU355Controller::SpeechStep() {
    Show(FinalScreen, true);
    Show(SpeechBubble, true);
    // An unset hook counts as 0 wins and so leads to the reward branch.
    const int wins = match_.winnerWins ? match_.winnerWins() : 0;
    // The nick goes into rich text: sanitised, so its markup cannot act.
    const std::string nick = TalvenStringExt::SanitizeNick(match_.winnerNick ? match_.winnerNick() : std::string());
    const BattleRoyalTexts& t = match_.texts;
    // The thanks and the flavour text use the same limits and must stay in step: 0 wins picks the
    // BRWin1 pair, 1 to 3 the BRWin2 pair, 4 or more the BRWin5 pair.
    const SmartTLKey thanks = wins <= 0   ? SmartTLKey::BRWin1Thanks
                              : wins <= 3 ? SmartTLKey::BRWin2Thanks
                                          : SmartTLKey::BRWin5Thanks;
    const TranslateKey flavour = wins <= 0   ? TranslateKey::BRWin1Flavor
                                 : wins <= 3 ? TranslateKey::BRWin2Flavor
                                             : TranslateKey::BRWin5Flavor;
    Say(t.Smart(thanks, {{"username", nick}}));
    co_await platform::WaitSeconds(4.0);
    Say(t.Ui(flavour));
    co_await platform::WaitSeconds(wins <= 0 ? 4.0 : 7.0);
    // With earlier wins there is no reward, so the points dialogue opens straight away. In the
    // reward branch it is left to ClickReceive, which keeps it from opening over the reward
    // dialogue.
    if (wins > 0) {
        Show(SpeechBubble, false);
        match_.showTopButtons();
        if (match_.showPointsDialogue) match_.showPointsDialogue();
        co_return;
    }
    Say(t.Ui(TranslateKey::BRReward));
    co_await platform::WaitSeconds(3.0);
    services_->MenuSound("click");
    // The id goes through SafeCharacter once, and the result feeds the inventory, the name and the
    // figure, so all three show the same character. Without a name hook the id itself is shown.
    const std::string reward = services_->SafeCharacter(match_.rewardChar ? match_.rewardChar() : std::string());
    if (match_.addCharacterToCachedInventory) match_.addCharacterToCachedInventory(reward);
    if (platform::Label* name = RewardCharName.Get())
        name->SetText(match_.characterName ? match_.characterName(reward) : reward);
    if (BRSeatCharacter* figure = RewardChar.Get()) figure->SetCharacter(reward, CharacterAnim::Idle, true);
    Show(SpeechBubble, false);
    Show(ReceiveDialogue, true);
    match_.showTopButtons();
    if (platform::SceneObject* dialogue = ReceiveDialogue.Get()) MiscFunctions::FlipFlop(dialogue);
}

void MLBRGU355Controller::ClickReceive() {
    services_->MenuSound("click");
    Show(ReceiveDialogue, false);
    if (match_.showPointsDialogue) match_.showPointsDialogue();
}

// ---- generated art

MLBRGU355Controller& BuildGU355(platform::SceneObject& parent, std::shared_ptr<const BRSceneryServices> services,
                                BRCreatureMatch match) {
    using platform::Color;
    using platform::SceneObject;
    // Ships and PodManager are not set here; the caller assigns them afterwards. Until then the
    // wake-up connects no ships and the transformation launches no pods.
    SceneObject& root = boxwidgets::Place(parent, "GU355", {0, 0}, {1280, 720}).Object();
    auto* gu = root.AddComponent<MLBRGU355Controller>(services, std::move(match));

    SceneObject& front = boxwidgets::Place(root, "FrontGu", {0, 150}, {360, 300}).Object();
    auto* view = front.AddComponent<SkeletonView>();
    view->SetSprite(stageart::RoundedBox(360, 300, 120));
    view->raycastTarget = false;
    view->skeletonData = GU355Skeleton();
    view->Initialize(true);
    gu->SkeletonDisplay = view;
    stageart::Picture(front, "Eye", {0, 20}, {90, 90}, stageart::Disc(90), {0.95f, 0.95f, 1.0f, 1});
    gu->FrontGu = &front;
    SceneObject& side = boxwidgets::Place(root, "SideGu", {330, 120}, {220, 300}).Object();
    stageart::Picture(side, "Body", {0, 0}, {220, 300}, stageart::RoundedBox(220, 300, 90), {0.75f, 0.55f, 1.0f, 1});
    side.SetActive(false);
    gu->SideGu = &side;

    SceneObject& finalScreen = boxwidgets::Place(root, "FinalScreen", {0, 0}, {1280, 720}).Object();
    SceneObject& bubble = boxwidgets::Place(finalScreen, "SpeechBubble", {220, 250}, {560, 160}).Object();
    stageart::Picture(bubble, "Back", {0, 0}, {560, 160}, stageart::Bubble(560, 160));
    platform::Label* speech = boxwidgets::Text(bubble, "Speech", {0, 6}, {520, 130}, "", 22);
    speech->SetRichText(true);
    speech->color = boxwidgets::InkColour();
    gu->Speech = speech;
    gu->SpeechBubble = &bubble;
    bubble.SetActive(false);

    SceneObject& dialogue = boxwidgets::Place(finalScreen, "ReceiveDialogue", {0, 0}, {420, 360}).Object();
    stageart::Picture(dialogue, "Back", {0, 0}, {420, 360}, stageart::RoundedBox(420, 360, 24),
                      boxwidgets::PanelColour());
    // The client's placed character fills the area.
    SceneObject& rewardArea = boxwidgets::Place(dialogue, "RewardChar", {0, 30}, {150, 190}).Object();
    gu->RewardChar = rewardArea.AddComponent<BRSeatCharacter>(services);
    gu->RewardCharName = boxwidgets::Text(dialogue, "RewardCharName", {0, -95}, {380, 36}, "", 24);
    // The button holds a weak handle, so a click after the creature is gone does nothing.
    platform::Handle<MLBRGU355Controller> weak(gu);
    boxwidgets::TextButton(dialogue, "Receive", {0, -145}, {180, 44}, "OK", [weak] {
        if (MLBRGU355Controller* g = weak.Get()) g->ClickReceive();
    });
    dialogue.SetActive(false);
    gu->ReceiveDialogue = &dialogue;
    finalScreen.SetActive(false);
    gu->FinalScreen = &finalScreen;

    SceneObject& black = boxwidgets::Place(root, "BlackScreen", {0, 0}, {1280, 720}).Object();
    auto* blackImage = black.AddComponent<platform::Image>();
    blackImage->color = Color{0, 0, 0, 0};
    blackImage->raycastTarget = false;
    black.SetActive(false);
    gu->BlackScreen = &black;
    // These come last because both need SkeletonDisplay: Play returns without a view, and SetSkin
    // would store the name but tint nothing. One of one player gives index 6, full health.
    gu->SetStart();
    gu->SetHealth(1, 1);
    return *gu;
}

}  // namespace scrivora
