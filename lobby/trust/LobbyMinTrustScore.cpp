// The host's minimum trust rank for a public lobby, offered up to the host's own rank and
// remembered per device.
#include "lobby/trust/LobbyMinTrustScore.h"

#include <algorithm>

#include "lobby/trust/TrustManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Keeps the chosen minimum rank in step between the device's store, the lobby record and the
// controls. OnUpdate waits for a synced record and acts only when the number packed here changes:
// the two low bits hold host and lock, so rank 3 for a host in a locked lobby gives 12 + 2 + 1 =
// 15. The first change also requests the own rank, and its answer caps the stored choice and the
// offered ranks. The slider publishes a host's choice at once, while the popup holds it back until
// Ok.
std::int32_t Detector(const GameSpec& spec, bool host) {
    return spec.MinTrustScore * 4 + (host ? 2 : 0) + (spec.IsLobbyLocked ? 1 : 0);
}

// The selectable ranks end at the own rank; a rank outside 1..5 still offers rank 1.
int SelectableUpTo(std::uint8_t ownRank) { return std::clamp<int>(ownRank, 1, 5); }

}  // namespace

// Write stores its number as given, so this clamp is what keeps the range: a stored 0 reads as 1
// and a stored 9 as 5.
int MinTrustSetting::Read(const platform::KeyValueStore& store, bool isMobile) {
    return std::clamp(store.GetInt(Key).value_or(isMobile ? 1 : 2), 1, 5);
}

int MinTrustState::Stored() const {
    return services.preferences ? MinTrustSetting::Read(*services.preferences, services.isMobile) : 1;
}

// Comparing also records the new state, so a change is reported once and the caller must handle it
// right away. The start value of -1 matches no record with a non-negative rank, so the first call
// returns true.
bool MinTrustState::Changed(const GameSpec& spec, bool host) {
    const std::int32_t detector = Detector(spec, host);
    if (detector == pseudoHash_) return false;
    pseudoHash_ = detector;
    return true;
}

void MinTrustState::RequestOwnRankOnce(std::function<void(std::uint8_t)> onRank) {
    if (reqSent_) return;
    // Raised before the call, so an answer delivered inside GetRank already finds RequestSent true
    // and the host's value can be published.
    reqSent_ = true;
    if (services.trust) services.trust->GetRank(services.ownId(), std::move(onRank));
}

void MinTrustState::LimitStoredTo(std::uint8_t ownRank) {
    // With 4 stored and an own rank of 3, 3 is written; a lower choice stays as it is. An own rank
    // of 0 writes 0, which reads back as 1.
    if (services.preferences && Stored() > ownRank) MinTrustSetting::Write(*services.preferences, ownRank);
}

// ---- desktop

int LobbyMinTrustScore::PMinTrustScore() const { return state_.Stored(); }

void LobbyMinTrustScore::OnStarted() {
    // Hidden until ShowTab has an own rank and an unlocked record to go by.
    if (auto* tab = TabUI.Get()) tab->SetActive(false);
    if (state_.services.languageChanged)
        languageSubscription_ = {*state_.services.languageChanged, [this] {
                                     // The explanation is set as finished text, so a language
                                     // change has to build it again from the record's rank.
                                     if (const auto spec = GameSpec()) SetUI(spec->MinTrustScore);
                                 }};
    if (auto* slider = SlottedSlider.Get())
        sliderListener_ = {slider->OnValueChanged, [this](int) { OnValueChanged(); }};
}

void LobbyMinTrustScore::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const bool host = LocalUserIsHost();
    // Asked only after the early returns, so a change is not used up while the lobby is still
    // unsynced.
    if (!state_.Changed(*spec, host)) return;
    // The answer may come after this component is gone, so the callback holds a handle and does
    // nothing once it is empty.
    state_.RequestOwnRankOnce([self = platform::Handle<LobbyMinTrustScore>(this)](std::uint8_t rank) {
        if (auto* me = self.Get()) me->OnOwnTrustReceived(rank);
    });
    // Only the host's pointer reaches the slider.
    if (auto* slider = SlottedSlider.Get(); slider && slider->Slider) slider->Slider->SetInteractable(host);
    ShowTab();
    if (!host) SetUI(spec->MinTrustScore);
}

void LobbyMinTrustScore::ShowTab() {
    const auto spec = GameSpec();
    if (auto* tab = TabUI.Get()) tab->SetActive(trustAvailable && spec && !spec->IsLobbyLocked);
}

void LobbyMinTrustScore::OnOwnTrustReceived(std::uint8_t ownRank) {
    trustAvailable = true;
    state_.LimitStoredTo(ownRank);
    // The cap and the offered notches come before the value is set. With 4 stored and an own rank
    // of 3, the store drops to 3, three notches are offered and notch 2 is selected.
    if (auto* slider = SlottedSlider.Get()) slider->SetAvailableButtons(SelectableUpTo(ownRank));
    if (LocalUserIsHost()) {
        if (auto* slider = SlottedSlider.Get()) slider->SetValue(PMinTrustScore() - 1);  // runs OnValueChanged
        UpdateGameSpec();
        UpdateLobbyService();
    }
    ShowTab();
}

void LobbyMinTrustScore::OnValueChanged() {
    auto* slider = SlottedSlider.Get();
    if (!slider || !state_.services.preferences) return;
    const int value = std::clamp(slider->SelectedValue() + 1, 1, 5);
    // Only the host chooses; a client's slider never writes the record.
    if (!LocalUserIsHost()) return;
    MinTrustSetting::Write(*state_.services.preferences, value);
    // Until the own rank has been requested, a choice is remembered on the device but not put in
    // the record.
    if (!state_.RequestSent()) return;
    if (auto spec = GameSpec()) spec->MinTrustScore = static_cast<std::uint8_t>(PMinTrustScore());
    SetUI(PMinTrustScore());
    UpdateGameSpec();
    UpdateLobbyService();
}

// Ranks 1 and 5 have fixed sentences; 2 to 4 share one with the number filled in. Nothing ranks
// above 5, hence the plain equals sign there.
void LobbyMinTrustScore::SetUI(int rank) {
    if (auto* icon = TrustIcon.Get()) icon->SetRank(static_cast<std::uint8_t>(rank));
    if (auto* text = ExplanationText.Get()) {
        auto local = [this](const std::string& key) { return UiTextOf(state_.services.uiTexts, key); };
        if (rank == 1) text->SetText(local("AllPlayersTrust"));
        else if (rank == 5)
            text->SetText(local("MaxPlayersTrust"));
        else
            text->SetText(state_.services.localiseSmart
                              ? state_.services.localiseSmart("TrustScoreExp", {{"num", std::to_string(rank)}})
                              : "TrustScoreExp");
    }
    if (auto* sign = GreaterOrEqualText.Get()) sign->SetText(rank == 5 ? "=" : "\u2265");
}

// ---- phone

int LobbyMinTrustScore_M::PMinTrustScore() const { return state_.Stored(); }

void LobbyMinTrustScore_M::OnStarted() {
    if (auto* popup = TrustPopupSelector.Get()) popupListener_ = {popup->OnValueChanged, [this] { OnValueChanged(); }};
    if (auto* toggle = VisiblitySettingsToggle.Get())
        visibilityListener_ = {toggle->OnValueChanged, [this] { OnTempVisibilityValueChanged(); }};
}

void LobbyMinTrustScore_M::ShowPublicOnly(bool show) {
    for (const auto& handle : DisableForPrivateLobbies)
        if (auto* o = handle.Get()) o->SetActive(show);
}

void LobbyMinTrustScore_M::OnUpdate() {
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const bool host = LocalUserIsHost();
    if (!state_.Changed(*spec, host)) return;
    state_.RequestOwnRankOnce([self = platform::Handle<LobbyMinTrustScore_M>(this)](std::uint8_t rank) {
        if (auto* me = self.Get()) me->OnOwnTrustReceived(rank);
    });
    // A client's icon follows the record here; the host's icon is set in Ok.
    if (!host)
        if (auto* icon = TrustIcon.Get()) icon->SetRank(spec->MinTrustScore);
    ShowPublicOnly(!spec->IsLobbyLocked);
}

void LobbyMinTrustScore_M::OnOwnTrustReceived(std::uint8_t ownRank) {
    state_.LimitStoredTo(ownRank);
    // Done before the host check, so the popup is bounded for a client too.
    if (auto* popup = TrustPopupSelector.Get()) popup->SetAvailableUntil(SelectableUpTo(ownRank));
    if (!LocalUserIsHost()) return;
    if (auto* popup = TrustPopupSelector.Get()) popup->SetValue(PMinTrustScore() - 1);
    UpdateGameSpec();
    UpdateLobbyService();
}

void LobbyMinTrustScore_M::OnValueChanged() {
    // Only the pending choice changes, with entry 2 giving rank 3; the store and the record wait
    // for Ok.
    if (auto* popup = TrustPopupSelector.Get()) newTrust = static_cast<std::uint8_t>(popup->SingleItem() + 1);
}

void LobbyMinTrustScore_M::Ok() {
    if (!state_.services.preferences || !LocalUserIsHost()) return;
    MinTrustSetting::Write(*state_.services.preferences, newTrust);
    if (!state_.RequestSent()) return;
    // Reads the rank back from the store, so the record gets the clamped value rather than the raw
    // pending one.
    if (auto spec = GameSpec()) spec->MinTrustScore = static_cast<std::uint8_t>(PMinTrustScore());
    if (auto* icon = TrustIcon.Get()) icon->SetRank(static_cast<std::uint8_t>(PMinTrustScore()));
    UpdateGameSpec();
    UpdateLobbyService();
}

void LobbyMinTrustScore_M::Cancel() {
    // Puts the popup back on the stored rank, one entry below its number.
    if (auto* popup = TrustPopupSelector.Get()) popup->SetValue(PMinTrustScore() - 1);
}

void LobbyMinTrustScore_M::OnTempVisibilityValueChanged() {
    // Affects only what is shown. The record's lock is not touched, and the next change seen by
    // OnUpdate sets the same objects from it.
    ShowPublicOnly(VisiblitySettingsToggle && VisiblitySettingsToggle->State == TwoOptionToggleState::Opt2);
}

}  // namespace scrivora
