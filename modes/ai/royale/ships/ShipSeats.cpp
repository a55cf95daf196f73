// The front and back seats with their round-result animations and dark states.
#include "modes/ai/royale/ships/ShipSeats.h"

#include "core/EasingFunction.h"
#include "core/text/TalvenStringExt.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/sync/stage/StageArt.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"
#include "ui/anim/HelperAnims.h"
#include "ui/hover/OnHover.h"

namespace scrivora {

namespace {

// Runs what a seat shows from the moment a player takes it until the round result has played out.
// Register fills a seat and lights it, Clear empties it, and SetCorrect stops the running steps
// and starts either the short praise or the ejection. The ejections are timed steps that look
// their scene objects up again after waits, since these may vanish in between. A front seat only
// goes dark at the end of its ejection, while a back seat clears itself, tells its ship to forget
// the id and may burn out the ship's data wire.
platform::Color WithAlpha(platform::Color c, float a) { return {c.r, c.g, c.b, a}; }

void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The returned function shares ownership of the services, so a flicker can go on drawing numbers
// without reaching back into the seat.
HelperAnims::Random01 RandomOf(const ShipSlot& seat) {
    std::shared_ptr<const BRSceneryServices> services = seat.SharedServices();
    return [services] { return services->Random01(); };
}

}  // namespace

// ---- FrontShipSlot

void FrontShipSlot::Initialise() {
    Clear();
    if (platform::RectTransform* ejector = Ejector.Get()) ejector->Object().SetActive(false);
    Show(ThumbsUp, false);
    Show(ThumbsDown, false);
}

// Darkness and figure are opposites: a dark seat hides its figure, and lighting the seat brings
// the figure back with a white tint.
void FrontShipSlot::ShowDark(bool dark) {
    for (const auto& d : Darkness) Show(d, dark);
    if (BRSeatCharacter* figure = CharacterPlacer.Get()) {
        figure->SetTint(dark ? DarkColor : platform::Color::White());
        figure->Object().SetActive(!dark);
    }
}

void FrontShipSlot::Register(const std::string& nick, const std::string& id, const std::string& characterId) {
    // A repeated registration of the seated player changes nothing, so syncing the same list again
    // does not restart the idle animation.
    if (id == PlayerID()) return;
    const std::string character = Services().SafeCharacter(characterId);
    // The seat takes the new id before the figure's LoadID and the tab registration run below.
    Assign(id, TalvenStringExt::SanitizeNick(nick), character);
    if (BRSeatCharacter* figure = CharacterPlacer.Get()) {
        figure->SetCharacter(character, CharacterAnim::Idle, true);
        figure->Object().SetActive(true);
        // Registers the display under the new id also when it was shown already.
        if (auto* animation = figure->Object().GetComponent<MLBRCharAnimation>()) animation->LoadID();
    }
    ShowDark(false);
    RegisterInTab();
}

void FrontShipSlot::Clear() {
    ShipSlot::Clear();
    ShowDark(true);
}

// Lights the seat and shows the figure without assigning a player.
void FrontShipSlot::SetForTest() {
    for (const auto& d : Darkness) Show(d, false);
    if (BRSeatCharacter* figure = CharacterPlacer.Get()) {
        figure->SetTint(platform::Color::White());
        figure->Object().SetActive(true);
    }
}

void FrontShipSlot::SetCorrect(bool correct) {
    // A new result replaces the one still playing. The stop comes first, as it would otherwise end
    // the steps started below.
    StopAllSteps();
    if (!IsActiveAndEnabled()) return;
    platform::SceneObject* thumb = (correct ? ThumbsUp : ThumbsDown).Get();
    // The flicker and the result step run side by side, so the waiting time in HideThumbsUpLater
    // includes the flicker.
    if (thumb) StartStep(HelperAnims::FlickerOn(*thumb, FLICKER_TIME, RandomOf(*this)));
    StartStep(correct ? HideThumbsUpLater() : Eject());
}

platform::TimedStep FrontShipSlot::HideThumbsUpLater() {
    co_await platform::WaitSeconds(kThumbsUpSeconds);
    Show(ThumbsUp, false);
}

// Lowers the ejector, blinks it while the seat goes dark, then raises it to where it started. The
// seat is not cleared here: it keeps its player until it is released or cleared from outside.
platform::TimedStep FrontShipSlot::Eject() {
    co_await platform::WaitSeconds(Services().Range(1.5f, 2.5f));
    Services().Sound(SteamRelease, kSteamVolume, 1.0f);
    platform::RectTransform* ejector = Ejector.Get();
    if (ejector == nullptr) co_return;
    ejector->Object().SetActive(true);
    // Remembered before the first move, because the way back up ends on this position.
    const platform::Vector2 home = ejector->AnchoredPosition();
    float elapsed = 0;
    while (elapsed < EJECTOR_DOWN_TIME) {
        // Time advances before drawing, so the last pass has elapsed at or above the full time.
        // The clamp turns that into exactly 1 and the ejector lands on its target without a final
        // correction.
        elapsed += anim::FrameTime(*this);
        const float t = platform::Clamp01(EasingFunction::EaseOutQuint(0, 1, elapsed / EJECTOR_DOWN_TIME));
        if (platform::RectTransform* e = Ejector.Get()) e->SetAnchoredPosition(anim::Lerp(home, EjectorDownTarget, t));
        co_await platform::NextFrame();
    }
    co_await platform::WaitSeconds(0.5);
    for (int i = 0; i < BLINK_TIMES; ++i) {
        if (platform::Image* img = EjectorImg.Get()) img->SetSprite(Ejector2);
        co_await platform::WaitSeconds(BLINK_FREQ);
        if (platform::Image* img = EjectorImg.Get()) img->SetSprite(Ejector1);
        // The figure disappears in the first blink; later passes only repeat the dark state. Each
        // pass lasts two BLINK_FREQ waits and ends on the first sprite.
        ShowDark(true);
        co_await platform::WaitSeconds(BLINK_FREQ);
    }
    Show(ThumbsDown, false);
    co_await platform::WaitSeconds(0.5);
    elapsed = 0;
    while (elapsed < EJECTOR_DOWN_TIME) {
        elapsed += anim::FrameTime(*this);
        const float t = platform::Clamp01(elapsed / EJECTOR_DOWN_TIME);
        if (platform::RectTransform* e = Ejector.Get()) e->SetAnchoredPosition(anim::Lerp(EjectorDownTarget, home, t));
        co_await platform::NextFrame();
    }
    if (platform::RectTransform* e = Ejector.Get()) e->Object().SetActive(false);
}

// ---- BackShipSlot

BackShip* BackShipSlot::MyBackShip() const { return dynamic_cast<BackShip*>(MyShip.Get()); }

// The avatar's resting place has to be read before an ejection moves it, since Register puts the
// avatar back there.
void BackShipSlot::Initialise() {
    if (platform::Image* avatar = CharAvatar.Get())
        avatarHome_ = platform::RectTransform::Of(avatar->Object()).LocalPosition();
    Clear();
}

void BackShipSlot::SetHalo(platform::Color colour) {
    if (platform::Image* halo = Halo.Get()) halo->color = colour;
}

void BackShipSlot::Register(const std::string& nick, const std::string& id, const std::string& characterId) {
    if (id == PlayerID()) return;
    const std::string character = Services().SafeCharacter(characterId);
    if (platform::Image* avatar = CharAvatar.Get()) {
        // An ejection left the avatar tilted and sunk: a new player sits upright again.
        auto& rect = platform::RectTransform::Of(avatar->Object());
        rect.SetLocalPosition(avatarHome_);
        rect.SetLocalEulerAngles({0, 0, 0});
        avatar->Object().SetActive(true);
        if (Services().smallAvatar) {
            std::shared_ptr<const platform::Sprite> sprite = Services().smallAvatar(character);
            // The null test must come before the next line moves the sprite away. Without a sprite
            // the image is switched off instead of drawing an empty box.
            avatar->SetEnabled(sprite != nullptr);
            avatar->SetSprite(std::move(sprite));
            // White removes the tint that a disc may have left on the image.
            avatar->color = platform::Color::White();
        } else {
            // Until the characters batch: a disc in the character's colour.
            avatar->SetEnabled(true);
            avatar->SetSprite(stageart::Disc(48));
            avatar->color = stageart::CharacterColour(character);
        }
    }
    Assign(id, TalvenStringExt::SanitizeNick(nick), character);
    RegisterInTab();
    // The ship checks its dark state only after the seat has its player.
    if (BackShip* ship = MyBackShip()) ship->CheckDark();
}

void BackShipSlot::Clear() {
    ShipSlot::Clear();
    SetHalo({0, 0, 0, 0});
    if (platform::Image* avatar = CharAvatar.Get()) avatar->Object().SetActive(false);
    // The ship is looked up when the seat does not know it yet, because the dark check below needs
    // it.
    if (MyShip.Get() == nullptr) MyShip = Object().GetComponentInParent<BackShip>(true);
    if (BackShip* ship = MyBackShip()) ship->CheckDark();
}

void BackShipSlot::SetCorrect(bool correct) {
    StopAllSteps();
    if (platform::Image* halo = Halo.Get()) halo->Object().SetActive(true);
    if (!IsActiveAndEnabled()) return;
    StartStep(correct ? Glow() : Eject());
}

// Fades the halo over GlowTransitionTime and then sets the end colour exactly; a time of 0 sets it
// at once.
platform::TimedStep BackShipSlot::HaloTween(platform::Color from, platform::Color to) {
    float elapsed = 0;
    while (elapsed < GlowTransitionTime) {
        SetHalo(LerpColor(from, to, platform::Clamp01(anim::Fraction(elapsed, GlowTransitionTime))));
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
    SetHalo(to);
}

platform::TimedStep BackShipSlot::Glow() {
    // Both ends share the same red, green and blue, so only the opacity changes.
    co_await HaloTween(WithAlpha(CorrectColor, 0), CorrectColor);
    co_await platform::WaitSeconds(GlowWaitTime);
    co_await HaloTween(CorrectColor, WithAlpha(CorrectColor, 0));
}

platform::TimedStep BackShipSlot::Eject() {
    co_await HaloTween(WithAlpha(IncorrectColor, 0), IncorrectColor);
    co_await platform::WaitSeconds(GlowWaitTime);

    // The avatar tilts by 45 to 90 degrees to either side, never by less. A draw of 0.7 picks the
    // negative range, 0.3 the positive one.
    const float angle = Services().Random01() >= 0.5f ? Services().Range(-90, -45) : Services().Range(45, 90);
    platform::Image* avatar = CharAvatar.Get();
    // Without an avatar the start is a zero vector that nothing uses; the timing still runs, so
    // the seat is cleared all the same.
    const platform::Vector3 start =
        avatar ? platform::RectTransform::Of(avatar->Object()).LocalPosition() : platform::Vector3{};
    const platform::Vector3 target{start.x, start.y - kSinkUnits, start.z};
    const float sinkTime = 2 * GlowTransitionTime;
    float elapsed = 0;
    // The exit test sits after the drawing, so the end state at t = 1 is shown before the loop
    // ends. With an angle of 60, the avatar is tilted by 30 degrees halfway through.
    for (;;) {
        const float t = platform::Clamp01(anim::Fraction(elapsed, sinkTime));
        SetHalo(LerpColor(IncorrectColor, WithAlpha(IncorrectColor, 0), t));
        if (platform::Image* a = CharAvatar.Get()) {
            auto& rect = platform::RectTransform::Of(a->Object());
            rect.SetLocalEulerAngles({0, 0, angle * t});
            rect.SetLocalPosition(anim::Lerp(start, target, t));
        }
        if (elapsed >= sinkTime) break;
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
    co_await platform::WaitSeconds(kClearDelaySeconds);

    // Read before Clear empties the seat, as the ship still needs the id to forget it.
    const std::string id = PlayerID();
    Clear();
    BackShip* ship = MyBackShip();
    if (ship == nullptr) co_return;
    // The seat is free now: the ship's map lets go of the id too, or the next sync would
    // seat the eliminated player again.
    ship->ForgetSeat(id, this);
    // Clear has just made the ship check its dark state, so this flag already accounts for the
    // emptied seat.
    if (ship->IsDark)
        if (DataWireDestruct* wire = ship->DataWireEffect.Get()) {
            wire->DestroyOne();
            // With the handle gone, a later ejection on this ship finds no wire to burn a second
            // time.
            ship->DataWireEffect.Reset();
        }
}

}  // namespace scrivora
