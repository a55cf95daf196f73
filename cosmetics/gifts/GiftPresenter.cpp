// The one queue that presents arriving characters, one gift box at a time in the main menu.
#include "cosmetics/gifts/GiftPresenter.h"

#include "account/ZoInventory.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/quests/RewardHandler.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// The subscription captures this, which is why the class can't be copied. The scoped subscriptions
// are the last members, so they are destroyed before the queue and the other state their handlers
// use.
GiftPresenterState::GiftPresenterState(GiftPresenterServices services) : services_(std::move(services)) {
    if (services_.boxes != nullptr)
        dialogClosed_ = services_.boxes->OnGiftDialogueClosed.SubscribeScoped([this] { OnDialogClosed(); });
}

GiftPresenterState::~GiftPresenterState() = default;

// Wires both directions: new gifts flow from the link into the queue, and handled ones flow back.
// The link is kept as a plain pointer, so it must stay alive as long as gifts can be reported to
// it.
void GiftPresenterState::Connect(GiftPresenterLink& link) {
    newGift_ = link.OnNewGift.SubscribeScoped([this](const Gift& gift) { EnqueueNewGift(gift); });
    GiftPresenterLink* target = &link;
    handledToLink_ = OnGiftHandled.SubscribeScoped([target](const Gift& gift) { target->GiftHandled(gift); });
}

bool GiftPresenterState::GiftDialogVisible() const { return services_.boxes && services_.boxes->IsGiftVisible(); }

// Keeps at most one queue entry per character and refuses characters whose dialog was already
// opened.
void GiftPresenterState::EnqueueNewGift(const Gift& gift) {
    if (gift.Character == nullptr) {
        LogHelper::Warn("A gift without a character was not queued");
        return;
    }
    const std::string& id = gift.Character->PlayfabCatalogID;
    if (shown_.contains(id)) return;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->Character != gift.Character) continue;
        // A waiting event arrival gives way to a newer one of the same character, while one from
        // another source stays and the newcomer is dropped. With A (event) and B (user) queued, a
        // user gift of A gives B, A: the replacement goes to the back.
        if (it->From != Source::Event) return;
        queue_.erase(it);
        // The erase invalidates the iterator, so the loop has to end here.
        break;
    }
    queue_.push_back(gift);
    // While a gift dialog is open, current_ is set and the entry just waits. Otherwise the front
    // of the queue is presented, which need not be the gift just added.
    if (!current_) PresentNextGift();
}

void GiftPresenterState::AddRewardBox(const Gift& gift, RewardType type, const std::string& title,
                                      const std::string& description, bool showNow) {
    RewardHandler* rewards = services_.rewards ? services_.rewards() : nullptr;
    if (rewards == nullptr) return;
    const CharacterObject& entry = *gift.Character;
    // A base character has no skin name: its own name, so that two such boxes stay apart.
    std::string name = entry.SkinName.empty() ? entry.Name : entry.SkinName;
    if (services_.loc)
        name = entry.SkinName.empty() ? entry.LocalisedCharacterName(*services_.loc)
                                      : entry.LocalisedSkinName(*services_.loc);
    rewards->AddNewTask(name, description, entry.GetSmallAvatar(), type, title);
    if (showNow) rewards->TriggerTasksInMainMenuOrLobby();
}

// Takes one entry per call. The reward-box sources return from inside the switch, so only user
// gifts reach current_, shown_ and the dialog.
void GiftPresenterState::PresentNextGift() {
    if (queue_.empty()) return;
    // Copied because pop_front destroys the element. The id below refers to the character's own
    // string and stays valid.
    const Gift gift = queue_.front();
    queue_.pop_front();
    const std::string& id = gift.Character->PlayfabCatalogID;
    const auto text = [this](RewardsLocKey key) { return services_.loc ? services_.loc->GetLoc(key) : std::string(); };
    switch (gift.From) {
        case Source::Event: AddRewardBox(gift, RewardType::Event, "", "", true); return;
        // The skin's id picks the tier text; another id leaves title and description empty. This
        // box is only added, while the event and referral boxes also trigger the waiting tasks at
        // once.
        case Source::MlBrTop1Percent: {
            std::string title, description;
            if (id == robotSkinID) {
                title = text(RewardsLocKey::BRTier1);
                description = text(RewardsLocKey::BRTier1Text);
            } else if (id == goldenSkinID) {
                title = text(RewardsLocKey::BRTier2);
                description = text(RewardsLocKey::BRTier2Text);
            }
            AddRewardBox(gift, RewardType::MLBR_TOP, title, description, false);
            return;
        }
        case Source::Referral: {
            std::string title, description;
            if (id == seaKingSkinID) {
                title = text(RewardsLocKey::ReferralTier4);
                description = text(RewardsLocKey::ReferralTier4Text);
            } else if (id == elderSkinID) {
                title = text(RewardsLocKey::ReferralTier2);
                description = text(RewardsLocKey::ReferralTier2Text);
            }
            AddRewardBox(gift, RewardType::Referral, title, description, true);
            return;
        }
        case Source::User: break;
    }
    // This test must come before current_ and shown_ are set. The gift has already left the queue,
    // and because its id is not in shown_, EnqueueNewGift accepts it when it is offered again.
    if (timedStepParent_.Get() == nullptr || !(services_.inMainMenu && services_.inMainMenu()) || GiftDialogVisible()) {
        LogHelper::Debug("A user gift came up outside the main menu; the gift history offers it again later");
        return;
    }
    // Set before the dialog is shown, because OnDialogClosed ignores a close event when there is
    // no current gift.
    current_ = gift;
    shown_.insert(id);
    if (services_.inventory) services_.inventory->AddCharacterToCachedInventory(gift.Character, 0);
    if (services_.boxes) {
        DialogCharacter character;
        character.catalogueId = id;
        character.localisedName =
            services_.loc ? gift.Character->CombinedLocalised(*services_.loc) : gift.Character->CombinedName();
        if (services_.sprite) character.sprite = services_.sprite(gift.Character->GetSmallAvatar());
        services_.boxes->ShowGiftReceived(gift.SenderName, character);
    }
}

void GiftPresenterState::OnDialogClosed() {
    if (!current_) return;
    // Copied first, as the reset destroys the stored gift. Handlers of OnGiftHandled therefore
    // already see that no gift is being presented.
    const Gift closed = *current_;
    current_.reset();
    OnGiftHandled.Invoke(closed);
    if (GiftPresenter* presenter = timedStepParent_.Get()) presenter->PresentLater();
}

// --- the menu's component

void GiftPresenter::OnStarted() {
    // PresentNextGift drops user gifts while this handle is empty, so the presenter registers
    // itself before its first step starts.
    state_.timedStepParent_ = platform::Handle<GiftPresenter>(this);
    StartStep(StartUp());
}

void GiftPresenter::OnDestroyed() {
    // Clears only its own registration: if another presenter has registered in the meantime, its
    // handle must survive the end of this one.
    if (state_.timedStepParent_.Get() == this) state_.timedStepParent_ = {};
}

platform::TimedStep GiftPresenter::StartUp() {
    co_await platform::WaitSeconds(GiftPresenterState::kStartDelaySeconds);
    // With a gift dialog already open, PresentNextGift would take a user gift off the queue and
    // drop it, so the queue is left alone.
    if (!state_.GiftDialogVisible()) state_.PresentNextGift();
}

void GiftPresenter::PresentLater() { StartStep(Later()); }

platform::TimedStep GiftPresenter::Later() {
    co_await platform::WaitSeconds(GiftPresenterState::kNextGiftDelaySeconds);
    state_.PresentNextGift();
}

}  // namespace scrivora
