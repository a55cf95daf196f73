#pragma once
// The host's minimum trust rank for a public lobby (1 to 5), in the record as
// `MinTrustScore`, published with the lobby record and remembered in "mintrust_new". The
// host can never ask more than its own rank, which is fetched once the lobby is synced;
// other players see the host's value read-only and a locked lobby hides the control.
// Desktop: a notched slider with the icon and an explanation; phone: a popup confirmed
// with Ok or Cancel.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "lobby/settings/LobbyChoicePopup.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/trust/TrustIcon.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "ui/forms/pickers/SlottedSlider.h"
#include "ui/toggles/TwoOptionToggle.h"

namespace scrivora {

class TrustManager;

// "mintrust_new": a missing key reads as 2 on desktop and 1 on phones; every read clamps to
// 1..5; nothing is written until a choice.
struct MinTrustSetting {
    static constexpr const char* Key = "mintrust_new";
    static int Read(const platform::KeyValueStore& store, bool isMobile);
    static void Write(platform::KeyValueStore& store, int value) { store.SetInt(Key, value); }
};

struct MinTrustServices {
    platform::KeyValueStore* preferences = nullptr;  // required
    TrustManager* trust = nullptr;                   // none: the own rank never arrives
    // Required: the host's own rank, which bounds the choice, is asked for this title user id.
    RequiredHook<std::string()> ownId{"MinTrustServices", "ownId"};
    const TextLookup* uiTexts = nullptr;
    // Required: the explanation under the slider fills the rank into its smart text.
    RequiredHook<std::string(const std::string&, const std::map<std::string, std::string>&)> localiseSmart{
        "MinTrustServices", "localiseSmart"};
    platform::Event<>* languageChanged = nullptr;
    bool isMobile = false;
};

// What both variants share: the stored choice, the change detector over the record and
// the host role, and the one request for the own rank.
class MinTrustState {
public:
    explicit MinTrustState(MinTrustServices services) : services(std::move(services)) {}

    int Stored() const;
    // True when the record's rank, lock or the host role changed since the last call.
    bool Changed(const GameSpec& spec, bool host);
    // Asks for the own rank the first time only; `onRank` runs when it arrives.
    void RequestOwnRankOnce(std::function<void(std::uint8_t)> onRank);
    // A stored choice above the own rank comes down to it.
    void LimitStoredTo(std::uint8_t ownRank);
    bool RequestSent() const { return reqSent_; }

    MinTrustServices services;

private:
    std::int32_t pseudoHash_ = -1;
    bool reqSent_ = false;
};

class LobbyMinTrustScore final : public LobbyPartyBehaviour {
public:
    explicit LobbyMinTrustScore(MinTrustServices services) : state_(std::move(services)) {}

    platform::Handle<SlottedPartialSlider> SlottedSlider;  // notch i is rank i + 1
    platform::Handle<scrivora::TrustIcon> TrustIcon;
    platform::Handle<platform::Label> ExplanationText, GreaterOrEqualText;
    platform::Handle<platform::SceneObject> TabUI;

    int PMinTrustScore() const;
    void OnValueChanged();
    void SetUI(int rank);
    void OnOwnTrustReceived(std::uint8_t ownRank);
    bool RequestSent() const { return state_.RequestSent(); }
    bool TrustAvailable() const { return trustAvailable; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override { languageSubscription_.Reset(); }

private:
    void ShowTab();

    MinTrustState state_;
    bool trustAvailable = false;
    platform::Event<>::Scoped languageSubscription_;
    platform::Event<int>::Scoped sliderListener_;
};

class LobbyMinTrustScore_M final : public LobbyPartyBehaviour {
public:
    explicit LobbyMinTrustScore_M(MinTrustServices services) : state_(std::move(services)) {}

    platform::Handle<LobbyChoicePopup> TrustPopupSelector;      // entry i is rank i + 1
    platform::Handle<TwoOptionToggle> VisiblitySettingsToggle;  // option 2 is public
    platform::Handle<scrivora::TrustIcon> TrustIcon;
    std::vector<platform::Handle<platform::SceneObject>> DisableForPrivateLobbies;

    int PMinTrustScore() const;
    void OnValueChanged();
    void Ok();
    void Cancel();
    void OnTempVisibilityValueChanged();
    void OnOwnTrustReceived(std::uint8_t ownRank);
    std::uint8_t NewTrust() const { return newTrust; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void ShowPublicOnly(bool show);

    MinTrustState state_;
    std::uint8_t newTrust = 1;
    platform::Event<>::Scoped popupListener_, visibilityListener_;
};

}  // namespace scrivora
