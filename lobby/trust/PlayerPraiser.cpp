// The end-of-match praise panel: one entry per other player still in the match.
#include "lobby/trust/PlayerPraiser.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "lobby/trust/TrustManager.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {
namespace {

// Lists the players who can be praised, passes one choice to the trust manager and takes the panel
// down. SetUp filters the match records and creates an entry for each player left; a pressed entry
// calls back into the panel's virtual Praise, where the first press wins. The desktop panel runs
// its slides as one motion record that OnUpdate advances, and isAnimating turns toggles away until
// it ends. The phone panel has no motion and destroys itself at once.
constexpr double kMotionSeconds = 0.25;

// Does not limit t itself; Step passes a value already clamped to 0..1.
platform::Vector2 Lerp(platform::Vector2 a, platform::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
platform::Vector3 Lerp(platform::Vector3 a, platform::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// ---- entries

void PlayerPraiseHead::Initialise(PlayerPraiser_Abstract* praiser, const std::string& character,
                                  const std::string& nick, const std::string& id) {
    praiser_ = praiser;
    id_ = id;
    if (auto* head = Head.Get()) head->Init(character, nick, HeadState::Colored, false, false);
    if (auto* button = PraiseButton.Get()) button->SetOnlyListener([this] { Praise(); });
}

void PlayerPraiseHead::Praise() {
    if (!praiser_) return;
    // Sounds before the panel decides, so a second press that Praise ignores still clicks.
    if (praiser_->Services().sounds) praiser_->Services().sounds->ButtonClick();
    praiser_->Praise(id_);
}

void PlayerPraiseHead_M::Initialise(PlayerPraiser_Abstract* praiser, const std::string& character,
                                    const std::string& nick, const std::string& id) {
    PlayerPraiseHead::Initialise(praiser, character, nick, id);
    if (auto* label = Nick.Get()) label->SetText(nick);
    const auto& services = praiser->Services();
    // The rest applies to the local player's own entry only: it is marked, greyed and cannot be
    // pressed.
    if (!services.ownId || id != services.ownId()) return;
    isYou = true;
    // The current sprite decides the variant, so the background must already have its even or odd
    // one; anything but EvenBG counts as odd.
    if (auto* bg = BG.Get()) bg->SetSprite(bg->GetSprite() == EvenBG ? EvenYouBG : OddYouBG);
    if (auto* head = Head.Get()) head->TransitionTo(HeadState::Gray);
    if (auto* button = PraiseButton.Get()) button->SetInteractable(false);
}

void PlayerPraiseHead_M::SetEven(bool even) {
    // A later colouring pass would otherwise replace the own entry's special background.
    if (isYou) return;
    if (auto* bg = BG.Get()) bg->SetSprite(even ? EvenBG : OddBG);
}

// ---- both panels

int PlayerPraiser_Abstract::SetUp(const std::vector<EndingPlayerInfoView>& infos) {
    // Old entries go first, so a repeated call rebuilds the list instead of adding to it.
    if (auto* host = HeadHost.Get()) host->DestroyAllChildren();
    entries_.clear();
    const std::string own = services_.ownId ? services_.ownId() : std::string();
    auto* host = HeadHost.Get();
    for (const EndingPlayerInfoView& info : infos) {
        if (info.StreamerAudience || info.PlayerId == own) continue;
        // Without the hook nobody counts as still in the match, and the list stays empty.
        if (!services_.inRunningMatch || !services_.inRunningMatch(info.PlayerId)) continue;
        if (!host || !PlayerPraiseHeadProto.build) continue;
        auto* object = platform::SceneObject::Instantiate(PlayerPraiseHeadProto, host);
        auto* entry = object ? object->GetComponent<PlayerPraiseHead>() : nullptr;
        if (!entry) continue;
        const std::string nick = services_.displaySafeName ? services_.displaySafeName(info.PlayerId) : info.PlayerId;
        entry->Initialise(this, info.CharacterId, nick, info.PlayerId);
        entries_.emplace_back(entry);
    }
    return static_cast<int>(entries_.size());
}

void PlayerPraiser_Abstract::Praise(const std::string& id) {
    if (praised_) return;  // one praise per panel, also while it slides away
    // Set even when there is no trust manager, so the panel closes in the same way.
    praised_ = true;
    if (services_.trust) services_.trust->Rank(id, RatingType::Recommendation);
}

// ---- desktop

void PlayerPraiser::OnStarted() {
    if (auto* card = Card.Get()) {
        card->SetAnchoredPosition(DownPosition);
        card->SetLocalEulerAngles(DownRotation);
    }
    // Only the height moves; x stays as laid out, here and in Step.
    if (auto* close = CloseButton.Get()) close->SetAnchoredPosition({close->AnchoredPosition().x, DownClosePosition});
}

int PlayerPraiser::SetUp(const std::vector<EndingPlayerInfoView>& infos) {
    const int count = PlayerPraiser_Abstract::SetUp(infos);
    if (count == 0) platform::SceneObject::Destroy(&Object());
    else
        framesUntilSizing_ = 2;
    return count;
}

void PlayerPraiser::Praise(const std::string& id) {
    // Checked here as well, because the base method returns silently and a second press would
    // restart the slide.
    if (praised_) return;
    PlayerPraiser_Abstract::Praise(id);
    // A praise overrides a slide in progress, unlike the toggles, which wait for it. AnimateDown
    // then sets isAnimating again, so the panel cannot be toggled on its way out.
    motion_.reset();
    isAnimating = false;
    AnimateDown(true);
}

void PlayerPraiser::Toggle() {
    if (isAnimating) return;
    if (isUp) ToggleOff();
    else
        ToggleOn();
}

void PlayerPraiser::ToggleOn() {
    if (isAnimating) return;
    // The block is active while the card is up or rising, and is released as soon as ToggleOff
    // starts the way down.
    if (auto* block = RaycastBlock.Get()) block->SetActive(true);
    isUp = true;
    motion_.reset();
    AnimateUp();
}

void PlayerPraiser::ToggleOff() {
    if (isAnimating) return;
    if (auto* block = RaycastBlock.Get()) block->SetActive(false);
    isUp = false;
    motion_.reset();
    AnimateDown(false);
}

void PlayerPraiser::AnimateUp() {
    if (auto* bg = PraiseButtonBG.Get()) bg->color = ActiveColor;
    // The values fill Motion by position, so their order must match its fields: card, rotation and
    // close button as from/to pairs, then time passed and the destroy flag.
    Start({DownPosition, RaisedPosition, DownRotation, {0, 0, 0}, DownClosePosition, RaisedClosePosition, 0, false});
}

void PlayerPraiser::AnimateDown(bool destroyAfterwards) {
    if (auto* bg = PraiseButtonBG.Get()) bg->color = InactiveColor;
    Start({RaisedPosition,
           destroyAfterwards ? DestroyPosition : DownPosition,
           {0, 0, 0},
           DownRotation,
           RaisedClosePosition,
           DownClosePosition,
           0,
           destroyAfterwards});
}

void PlayerPraiser::Start(Motion motion) {
    isAnimating = true;
    motion_ = motion;
    Step(0);  // the first step runs in the frame the motion starts
}

void PlayerPraiser::Step(double seconds) {
    if (!motion_) return;
    Motion& m = *motion_;
    auto* card = Card.Get();
    auto* close = CloseButton.Get();
    if (m.passed < kMotionSeconds) {
        m.passed += seconds;
        // The factor 4 is 1 / kMotionSeconds and must change with it. After 0.1 s the curve gets
        // 0.4 and returns 0.8, so a card rising from -300 to 0 stands at -60.
        const float t = std::clamp(EasingFunction::EaseOutCirc(0, 1, static_cast<float>(m.passed * 4)), 0.0f, 1.0f);
        if (card) {
            card->SetAnchoredPosition(Lerp(m.from, m.to, t));
            card->SetLocalEulerAngles(Lerp(m.rotationFrom, m.rotationTo, t));
        }
        if (close)
            close->SetAnchoredPosition({close->AnchoredPosition().x, m.closeFrom + (m.closeTo - m.closeFrom) * t});
        if (m.passed < kMotionSeconds) return;
    }
    if (card) {
        // The last step rarely lands on the exact end: at 0.26 s the curve gets 1.04 and returns
        // about 0.999. The card is therefore put on its target directly.
        card->SetAnchoredPosition(m.to);
        card->SetLocalEulerAngles(m.rotationTo);
    }
    // Copied out first, since m refers into motion_ and is invalid after the reset.
    const bool destroy = m.destroyAfterwards;
    motion_.reset();
    isAnimating = false;
    if (destroy) platform::SceneObject::Destroy(&Object());
}

void PlayerPraiser::OnUpdate() {
    // Counts 2, 1, 0 over three updates and sizes the card in the third, then rests at -1. SetUp
    // starts it again.
    if (framesUntilSizing_ >= 0 && framesUntilSizing_-- == 0) {
        if (auto* follower = SSTO.Get()) follower->SetSize();
        if (auto* snapper = STSO.Get()) snapper->GrowToNext();
    }
    if (motion_) Step(GetRuntime().DeltaTime());
}

// ---- phone

int PlayerPraiser_M::SetUp(const std::vector<EndingPlayerInfoView>& infos) {
    const int count = PlayerPraiser_Abstract::SetUp(infos);
    int c = 1;
    bool p = false;
    for (const auto& handle : entries_) {
        if (auto* entry = dynamic_cast<PlayerPraiseHead_M*>(handle.Get())) entry->SetEven(p);
        // The flip is skipped after each fourth entry, so entry 5 repeats the shade of entry 4
        // above a shifted row: odd, even, odd, even, then even, odd, even, odd.
        if (c % 4 != 0) p = !p;
        ++c;
    }
    if (count == 0) platform::SceneObject::Destroy(&Object());
    return count;
}

void PlayerPraiser_M::Praise(const std::string& id) {
    if (praised_) return;
    PlayerPraiser_Abstract::Praise(id);
    platform::SceneObject::Destroy(&Object());
}

}  // namespace scrivora
