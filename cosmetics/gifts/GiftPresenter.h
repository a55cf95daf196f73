#pragma once
// The one queue through which arriving characters are presented: a gift from another
// player opens the gift dialog in the main menu, one at a time; event, battle-royale and
// referral arrivals become reward boxes. A character whose dialog was opened once is not
// presented again in this process. A user gift that comes up outside the main menu is
// dropped without being marked seen, so the gift history offers it again later.
// The queue is per client (GiftPresenterState); the GiftPresenter component of the menu
// runs its delayed steps. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/RequiredHook.h"
#include "account/GiftTypes.h"
#include "app/dialogs/RewardInfoBox.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class BoxManager;
class GiftPresenter;
class Localisation;
class RewardHandler;
class ZoInventory;

struct GiftPresenterServices {
    BoxManager* boxes = nullptr;
    ZoInventory* inventory = nullptr;
    const Localisation* loc = nullptr;
    // The reward boxes of the client; none: arrivals other than user gifts are not shown.
    RequiredHook<RewardHandler*()> rewards{"GiftPresenterServices", "rewards"};
    // ModeScenes.IsInMainMenuScene.
    RequiredHook<bool()> inMainMenu{"GiftPresenterServices", "inMainMenu"};
    // The picture of an asset path (the dialog's character).
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string&)> sprite{"GiftPresenterServices", "sprite"};
};

class GiftPresenterState {
public:
    // The services it was built with, for the composed client's census.
    const GiftPresenterServices& WiringServices() const { return services_; }
    using Gift = PresentedGift;
    using Source = PresentedGift::Origin;
    static constexpr const char* robotSkinID = "128a9fe6-528d-4826-ab91-245630208c8f";
    static constexpr const char* goldenSkinID = "239c744f-b9fa-4f37-9480-aea7c0541069";
    static constexpr const char* seaKingSkinID = "299d1f80-83f8-4652-bc4b-8071701ad887";
    static constexpr const char* elderSkinID = "ec918e9b-8492-49eb-88de-6ff3a0f5a3ba";
    static constexpr double kNextGiftDelaySeconds = 0.3;
    static constexpr double kStartDelaySeconds = 0.5;

    explicit GiftPresenterState(GiftPresenterServices services);
    ~GiftPresenterState();
    GiftPresenterState(const GiftPresenterState&) = delete;
    GiftPresenterState& operator=(const GiftPresenterState&) = delete;

    // Subscribes to the account layer's gifts and reports the handled ones back to it.
    void Connect(GiftPresenterLink& link);

    void EnqueueNewGift(const Gift& gift);
    void PresentNextGift();
    platform::Event<const Gift&> OnGiftHandled;

    const std::deque<Gift>& GiftsToPresent() const { return queue_; }
    const std::set<std::string>& ShownGifts() const { return shown_; }
    const std::optional<Gift>& CurrentlyPresented() const { return current_; }
    bool GiftDialogVisible() const;

private:
    friend class GiftPresenter;
    void OnDialogClosed();
    void AddRewardBox(const Gift& gift, RewardType type, const std::string& title, const std::string& description,
                      bool showNow);

    GiftPresenterServices services_;
    std::deque<Gift> queue_;
    std::set<std::string> shown_;
    std::optional<Gift> current_;
    platform::Handle<GiftPresenter> timedStepParent_;
    platform::Event<const Gift&>::Scoped newGift_, handledToLink_;
    platform::Event<>::Scoped dialogClosed_;
};

// The menu's presenter: presents the queue 0.5 s after it starts and 0.3 s after each
// closed gift dialog.
class GiftPresenter final : public platform::Component {
public:
    explicit GiftPresenter(GiftPresenterState& state) : state_(state) {}

    void PresentLater();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    platform::TimedStep StartUp();
    platform::TimedStep Later();
    GiftPresenterState& state_;
};

}  // namespace scrivora
