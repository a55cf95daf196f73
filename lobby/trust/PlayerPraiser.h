#pragma once
// The end-of-match praise panel: one entry per other player still in the match (audience
// entries of streaming platforms and the local player left out); pressing an entry sends
// that player one `Recommendation` and closes the panel, so a panel sends at most one
// praise. A panel with nobody to list destroys itself. The desktop panel is a card that
// slides up and down (0.25 s, ease-out-circ); the phone panel colours its entries as a
// checkerboard of four columns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "ui/layout/SizeFollowers.h"
#include "ui/layout/SnapToSize.h"
#include "platform/runtime/Component.h"
#include "ui/characters/CharacterViews.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

class TrustManager;
class PlayerPraiser_Abstract;

// What the panel needs of one end-of-match record of the ceremony.
struct EndingPlayerInfoView {
    std::string PlayerId;
    std::string CharacterId;
    bool StreamerAudience = false;  // its StreamerService is not None
};

struct PraiseServices {
    TrustManager* trust = nullptr;  // none: praise sends nothing
    // Required: the own entry is left out and one's own praise is not sent.
    RequiredHook<std::string()> ownId{"PraiseServices", "ownId"};
    // Required: only a player the running match's table (RoundManager) still holds can be
    // praised.
    RequiredHook<bool(const std::string& id)> inRunningMatch{"PraiseServices", "inRunningMatch"};
    // Required: the entries show the names the safety settings allow.
    RequiredHook<std::string(const std::string& id)> displaySafeName{"PraiseServices", "displaySafeName"};
    UiSounds* sounds = nullptr;
};

class PlayerPraiseHead : public platform::Component {
public:
    platform::Handle<PlayerHeadView> Head;  // optional
    platform::Handle<platform::Button> PraiseButton;

    virtual void Initialise(PlayerPraiser_Abstract* praiser, const std::string& character, const std::string& nick,
                            const std::string& id);
    void Praise();
    const std::string& Id() const { return id_; }

protected:
    PlayerPraiser_Abstract* praiser_ = nullptr;
    std::string id_;
};

class PlayerPraiseHead_M final : public PlayerPraiseHead {
public:
    platform::Handle<platform::Label> Nick;
    platform::Handle<platform::Image> BG;
    std::shared_ptr<const platform::Sprite> OddBG, EvenBG, OddYouBG, EvenYouBG;

    void Initialise(PlayerPraiser_Abstract* praiser, const std::string& character, const std::string& nick,
                    const std::string& id) override;
    void SetEven(bool even);
    bool IsYou() const { return isYou; }

private:
    bool isYou = false;
};

class PlayerPraiser_Abstract : public platform::Component {
public:
    explicit PlayerPraiser_Abstract(PraiseServices services) : services_(std::move(services)) {}

    platform::ObjectTemplate PlayerPraiseHeadProto;  // one entry (an object with a PlayerPraiseHead)
    platform::Handle<platform::SceneObject> HeadHost;

    // Called once when the ceremony's stage starts; returns the number of entries.
    virtual int SetUp(const std::vector<EndingPlayerInfoView>& infos);
    virtual void Praise(const std::string& id);
    const std::vector<platform::Handle<PlayerPraiseHead>>& Entries() const { return entries_; }
    const PraiseServices& Services() const { return services_; }
    bool Praised() const { return praised_; }

protected:
    PraiseServices services_;
    std::vector<platform::Handle<PlayerPraiseHead>> entries_;
    bool praised_ = false;
};

class PlayerPraiser final : public PlayerPraiser_Abstract {
public:
    using PlayerPraiser_Abstract::PlayerPraiser_Abstract;

    platform::Handle<platform::RectTransform> Card, CloseButton;
    platform::Vector2 RaisedPosition{0, 0}, DownPosition{0, -300}, DestroyPosition{0, -900};
    platform::Vector3 DownRotation{0, 0, -8};
    float RaisedClosePosition = 0, DownClosePosition = -40;
    platform::Color InactiveColor{0.6f, 0.6f, 0.6f, 1}, ActiveColor{1, 0.8f, 0.3f, 1};
    platform::Handle<platform::Image> PraiseButtonBG;
    platform::Handle<platform::SceneObject> RaycastBlock;
    // The card's size followers, which size it to its entries two frames after SetUp; a
    // card of fixed size has none.
    platform::Handle<SetSizeToOthers> SSTO;
    platform::Handle<SnapToSizeOffset> STSO;

    int SetUp(const std::vector<EndingPlayerInfoView>& infos) override;
    void Praise(const std::string& id) override;
    void Toggle();
    void ToggleOn();
    void ToggleOff();
    bool IsUp() const { return isUp; }
    bool IsAnimating() const { return isAnimating; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    struct Motion {
        platform::Vector2 from, to;
        platform::Vector3 rotationFrom, rotationTo;
        float closeFrom = 0, closeTo = 0;
        double passed = 0;
        bool destroyAfterwards = false;
    };
    void AnimateUp();
    void AnimateDown(bool destroyAfterwards);
    void Start(Motion motion);
    void Step(double seconds);

    bool isUp = false;
    bool isAnimating = false;
    std::optional<Motion> motion_;
    int framesUntilSizing_ = -1;
};

class PlayerPraiser_M final : public PlayerPraiser_Abstract {
public:
    using PlayerPraiser_Abstract::PlayerPraiser_Abstract;

    int SetUp(const std::vector<EndingPlayerInfoView>& infos) override;
    void Praise(const std::string& id) override;
};

}  // namespace scrivora
