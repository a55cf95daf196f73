// The host's player limit and lock widgets; a client's widgets show the host's values read-only.
#include "lobby/settings/LobbyLockAndLimit.h"

#include <cmath>

#include "lobby/sync/LobbyPlayerLimit.h"

namespace scrivora {
namespace {

// Each widget polls in OnUpdate and repaints only when a number computed from the record and the
// host flag differs from the last one. Edits go through the record: it is written first, then
// UpdateGameSpec and UpdateLobbyService are called, and the widgets pick up the result on a later
// poll. The desktop widgets apply an edit at once, while the phone widgets hold it in newLimit or
// newLock until Ok. Both limit widgets read the limit from the preference store and the minimum
// from the shared state.
void SetActive(const platform::Handle<platform::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

void ToggleSound(UiSounds* sounds) {
    if (sounds) sounds->ButtonClick();
}

// Gives 0, 1, 10 or 11, so each pair of lock and role has its own number; a locked lobby seen by
// its host is 11. The widgets start their stored value at 2, which is none of these, so the first
// poll with a record paints.
std::int32_t LockDetector(const GameSpec& spec, bool host) { return (spec.IsLobbyLocked ? 1 : 0) + (host ? 10 : 0); }

}  // namespace

// ---- limit, both widgets

std::uint8_t LobbyPlayerLimit_Abstract::Limit() const {
    return static_cast<std::uint8_t>(services_.preferences ? LobbyPlayerLimitSetting::Read(*services_.preferences)
                                                           : LobbyPlayerLimitSetting::Max);
}

void LobbyPlayerLimit_Abstract::SetMin(int min) {
    if (services_.state) services_.state->SetMin(min);
}

void LobbyPlayerLimit_Abstract::SetMaxPlayers(int limit) {
    if (services_.preferences) LobbyPlayerLimitSetting::Write(*services_.preferences, limit);
    // The record takes the limit read back from the store, not the argument, so a request for 20
    // ends up as 16. The write therefore has to come first.
    if (auto spec = GameSpec()) spec->PlayerLimit = Limit();
    UpdateGameSpec();
    UpdateLobbyService();
}

std::int32_t LobbyPlayerLimit_Abstract::Detector() const {
    const auto spec = GameSpec();
    // Doubling leaves the lowest bit for the role: a limit of 8 gives 17 for the host and 16 for a
    // client. No record counts as limit 0, and the initial -1 matches no result.
    return (spec ? spec->PlayerLimit : 0) * 2 + (LocalUserIsHost() ? 1 : 0);
}

// ---- desktop limit

void LobbyPlayerLimit::OnStarted() {
    if (auto* s = Slider.Get()) sliderListener_ = {s->onValueChanged, [this](float) { OnSliderChange(); }};
}

void LobbyPlayerLimit::SetMin(int min) {
    LobbyPlayerLimit_Abstract::SetMin(min);
    // The minimum is not part of the detector, so OnUpdate would not notice this change.
    RefreshText();
}

void LobbyPlayerLimit::SetMaxPlayers(int limit) {
    LobbyPlayerLimit_Abstract::SetMaxPlayers(limit);
    RefreshText();
}

void LobbyPlayerLimit::OnSliderChange() {
    if (!LocalUserIsHost() || !Slider) return;
    // Rounds to the nearest whole player: 7.6 becomes 8, where a plain cast would give 7.
    SetMaxPlayers(static_cast<int>(std::lround(Slider->Value())));
}

std::string LobbyPlayerLimit::LimitTextFor(int value) const {
    const std::string bold = "<b><size=" + std::to_string(LimitFontSize) + ">" + std::to_string(value) + "</size></b>";
    const int min = LastMin();
    // A minimum below 1 means none is shown, so the text is then the limit alone.
    return min < 1 ? bold : std::to_string(min) + "-" + bold;
}

void LobbyPlayerLimit::RefreshText() {
    auto* text = LimitText.Get();
    if (!text) return;
    int value = Limit();
    // The host reads its own stored limit; a client reads the record and falls back to its own
    // stored value only while there is no record.
    if (!LocalUserIsHost()) {
        const auto spec = GameSpec();
        value = spec ? spec->PlayerLimit : value;
    }
    text->SetText(LimitTextFor(value));
}

void LobbyPlayerLimit::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const bool host = LocalUserIsHost();
    if (host && !hasSetSlider) {
        hasSetSlider = true;
        // Set without notifying, since OnSliderChange would otherwise apply the limit once more
        // before the call below does.
        if (auto* s = Slider.Get()) s->SetValueWithoutNotify(Limit());
        SetMaxPlayers(Limit());
    }
    // Losing the host role rearms the step above, so a later promotion applies the stored limit
    // again.
    if (hasSetSlider && !host) hasSetSlider = false;
    // Taken after the host's limit went into the record, so the same frame already shows it.
    const std::int32_t detector = Detector();
    if (detector == pseudoHash) return;
    pseudoHash = detector;
    // Only the host's pointer moves the slider; a client's shows the host's limit.
    if (auto* s = Slider.Get()) {
        s->SetInteractable(host);
        // A limit of 0 in the record is not shown; the slider keeps its position.
        if (const auto spec = GameSpec(); !host && spec && spec->PlayerLimit != 0)
            s->SetValueWithoutNotify(spec->PlayerLimit);
    }
    RefreshText();
}

// ---- phone limit

void LobbyPlayerLimit_M::OnStarted() {
    if (auto* p = PopupSelector.Get()) popupListener_ = {p->OnValueChanged, [this] { OnPopupValueChange(); }};
    // Kept as designed: the phone widget starts every lobby at the full limit.
    if (services_.isMobile && services_.preferences)
        LobbyPlayerLimitSetting::Write(*services_.preferences, LobbyPlayerLimitSetting::Max);
}

void LobbyPlayerLimit_M::OnPopupValueChange() {
    if (!LocalUserIsHost() || !PopupSelector) return;
    // Popup entries count from 0: with the offset of 4, entry 0 is 4 players and entry 12 is 16.
    // The choice is only held here until Ok.
    newLimit = static_cast<std::uint8_t>(PopupSelector->SingleItem() + PopupOffset);
}

void LobbyPlayerLimit_M::Ok() { SetMaxPlayers(newLimit); }

void LobbyPlayerLimit_M::Cancel() {
    // SetValue notifies, so for the host this also resets newLimit through OnPopupValueChange: a
    // stored 10 selects entry 6, which gives 10 again.
    if (auto* p = PopupSelector.Get()) p->SetValue(Limit() - PopupOffset);
}

void LobbyPlayerLimit_M::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const bool host = LocalUserIsHost();
    if (host && !hasSetValue) {
        hasSetValue = true;
        // Notifying is wanted here, unlike with the desktop slider: it loads newLimit, and the
        // handler applies nothing by itself.
        if (auto* p = PopupSelector.Get()) p->SetValue(Limit() - PopupOffset);
        SetMaxPlayers(Limit());
    }
    if (hasSetValue && !host) hasSetValue = false;
    const std::int32_t detector = Detector();
    if (detector == pseudoHash) return;
    pseudoHash = detector;
    const auto spec = GameSpec();
    if (auto* text = LimitTextReadonly.Get(); text && spec && spec->PlayerLimit != 0)
        text->SetText(std::to_string(spec->PlayerLimit));
}

// ---- desktop lock

void LockLobby::OnStarted() {
    for (auto* button : {PrivateLobby.Get(), PublicLobby.Get()})
        if (button) button->SetOnlyListener([this] { ToggleLockLobby(); });
}

void LockLobby::ToggleLockLobby() {
    auto spec = GameSpec();
    if (!spec || !LocalUserIsHost()) return;  // a client's buttons are not interactable anyway
    // Only the record changes here; OnUpdate swaps the visible button once the detector moves.
    spec->IsLobbyLocked = !spec->IsLobbyLocked;
    UpdateGameSpec();
    UpdateLobbyService();
    ToggleSound(sounds_);
}

void LockLobby::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    // Leaves before the detector is stored, so the first record to arrive still paints.
    if (!spec) return;
    const bool host = LocalUserIsHost();
    const std::int32_t detector = LockDetector(*spec, host);
    if (detector == dirty_lockLobbyPseudoHash) return;
    dirty_lockLobbyPseudoHash = detector;
    for (auto* button : {PrivateLobby.Get(), PublicLobby.Get()})
        if (button) button->SetInteractable(host);
    if (auto* b = PrivateLobby.Get()) b->Object().SetActive(spec->IsLobbyLocked);
    if (auto* b = PublicLobby.Get()) b->Object().SetActive(!spec->IsLobbyLocked);
}

// ---- phone lock

void LockLobby_M::OnStarted() {
    if (auto* t = LobbyVisibilitySetter.Get()) toggleListener_ = {t->OnValueChanged, [this] { ToggleVisibility(); }};
}

void LockLobby_M::ToggleVisibility() {
    newLock = LobbyVisibilitySetter && LobbyVisibilitySetter->State == TwoOptionToggleState::Opt1;
    ToggleSound(sounds_);
}

void LockLobby_M::LockLobby(bool locked) {
    // Changes the pending choice only; neither the toggle nor the record moves.
    newLock = locked;
    ToggleSound(sounds_);
}

void LockLobby_M::Ok() {
    auto spec = GameSpec();
    if (!spec || !LocalUserIsHost()) return;
    spec->IsLobbyLocked = newLock;
    UpdateGameSpec();
    UpdateLobbyService();
}

void LockLobby_M::ShowToggle(bool locked) {
    auto* t = LobbyVisibilitySetter.Get();
    if (!t) return;
    if (locked) t->SetOpt1(false);
    else
        t->SetOpt2(false);
}

void LockLobby_M::Cancel() {
    if (const auto spec = GameSpec()) ShowToggle(spec->IsLobbyLocked);
}

void LockLobby_M::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const bool host = LocalUserIsHost();
    const std::int32_t detector = LockDetector(*spec, host);
    if (detector == dirty_lockLobbyPseudoHash) return;
    dirty_lockLobbyPseudoHash = detector;
    const bool locked = spec->IsLobbyLocked;
    SetActive(ReadOnlyLobbyDetails, !host);
    SetActive(EditableLobbyDetails, host);
    SetActive(CancelButton, host);
    SetActive(PrivateObjAll, locked);
    SetActive(PublicObjAll, !locked);
    // A client needs only the read-only details; the toggle and the pending choice below belong to
    // the host.
    if (!host) {
        SetActive(PrivateObj, locked);
        SetActive(PublicObj, !locked);
        return;
    }
    ShowToggle(locked);
    // Brings the pending choice in line with what is shown, so Ok without an edit keeps the
    // current lock. A choice not yet confirmed is lost when the lock or the role changes.
    newLock = LobbyVisibilitySetter ? LobbyVisibilitySetter->State == TwoOptionToggleState::Opt1 : locked;
}

}  // namespace scrivora
