// The nickname area and profile page over the login, trust ranks and referrals; a failed rank fetch
// means no rank.
#include "client/ProfileRoot.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "catalogue/CharacterDictionary.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/trust/TrustIcon.h"
#include "menus/profile/MenuUsername.h"
#include "menus/profile/PlayerProfilePage.h"
#include "menus/screens/ProfilePageScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

namespace bw = boxwidgets;

// The login state and the identity record, as NetworkInit holds them.
class ProfileRoot::Account final : public AccountView {
public:
    // The login-end callback captures this object, so the subscription id is kept for the
    // destructor. The network is held by reference and must outlive the account.
    explicit Account(NetworkInit& network) : network_(network) {
        subscription_ = network_.SubscribeLoginEnd([this] {
            // The record is new at every login: its rename hook reaches the pages.
            if (network_.PlayfabUser && !network_.PlayfabUser->OnPlayfabUserNameChanged)
                network_.PlayfabUser->OnPlayfabUserNameChanged = [this] { OnPlayfabUserNameChanged.Invoke(); };
            // Raised last, so a listener that reads the account here finds the new record with its
            // rename hook already set.
            OnLoginEnd.Invoke();
        });
    }
    // Without this, the next login end would call into a destroyed object.
    ~Account() override { network_.UnsubscribeLoginEnd(subscription_); }

    // Both conditions are needed. A login that ended without a record gives false here, and so
    // does a record that is still present while a new login runs, although HasRecord is then true.
    bool LoginFinished() const override { return !network_.LoginInProgress && network_.PlayfabUser.has_value(); }
    bool LoginInProgress() const override { return network_.LoginInProgress; }
    bool IsBanned() const override { return network_.IsBanned; }
    bool HasRecord() const override { return network_.PlayfabUser.has_value(); }
    std::string UserName() const override {
        return network_.PlayfabUser ? network_.PlayfabUser->PlayfabUserName : std::string();
    }
    std::string TitleUserId() const override {
        return network_.PlayfabUser ? network_.PlayfabUser->PlayfabTitleUserId : std::string();
    }
    bool EmailVerified() const override { return network_.PlayfabUser && network_.PlayfabUser->EmailVerified; }
    // An empty result means either no record or no active limit; callers can't tell the two apart.
    std::optional<std::chrono::seconds> RateLimitRemaining(TimePoint now) const override {
        if (!network_.PlayfabUser) return std::nullopt;
        std::chrono::system_clock::duration left{};
        if (!network_.PlayfabUser->IsRateLimited(left, now)) return std::nullopt;
        // The cast cuts off fractions: 59.9 seconds left reads as 59, and 0.4 seconds left reads
        // as 0. A value of zero therefore still means limited, unlike an empty result.
        return std::chrono::duration_cast<std::chrono::seconds>(left);
    }
    std::optional<TimePoint> CreationDate() const override {
        TimePoint created;
        if (!network_.PlayfabUser || !network_.PlayfabUser->TryGetCreationDate(created)) return std::nullopt;
        return created;
    }

private:
    NetworkInit& network_;
    NetworkInit::Subscription subscription_ = 0;
};

// The trust service's ranks through the client's TrustManager; a failed fetch is "no rank".
class ProfileRoot::Trust final : public TrustRanks {
public:
    Trust(TrustManager& trust, Localisation& loc) : trust_(trust), loc_(loc) {}
    void GetRank(const std::string& titleUserId, std::function<void(std::uint8_t)> done) override {
        // The success and failure callbacks both need the one `done`, so it is moved once into
        // shared storage. `done` is called without a check and must not be empty, or std::function
        // throws.
        auto shared = std::make_shared<std::function<void(std::uint8_t)>>(std::move(done));
        trust_.GetRank(
            titleUserId, [shared](std::uint8_t rank) { (*shared)(rank); }, [shared] { (*shared)(kNoRank); });
    }
    // An empty result means that no rank is cached, which is different from a cached value that
    // happens to equal kNoRank.
    std::optional<std::uint8_t> CachedRank(const std::string& titleUserId) const override {
        std::uint8_t rank = 0;
        if (!trust_.HasRankCached(titleUserId, rank)) return std::nullopt;
        return rank;
    }
    std::string GetRankExplanation(std::uint8_t rank) const override {
        // The manager passes bare keys, and the lambda adds the "UIKey." prefix that the
        // localisation table expects.
        return TrustManager::GetRankExplanation(rank,
                                                [this](const std::string& key) { return loc_.GetLoc("UIKey." + key); });
    }

private:
    TrustManager& trust_;
    Localisation& loc_;
};

// The makers' referral routes for the logged-in player.
class ProfileRoot::Referrals final : public ReferralClient {
public:
    Referrals(platform::HttpClient& http, platform::Component& owner, const std::string& makers, NetworkInit& network)
        : connector_(http, owner, MakersServiceSettings{makers}, [&network]() -> const PlayfabData* {
              // The record is looked up again at each call, so a login after construction is seen.
              // The pointer goes into the optional itself and is good only until the record is
              // reset or replaced, so it must not be stored.
              return network.PlayfabUser ? &*network.PlayfabUser : nullptr;
          }) {}
    void RetrieveReferrals(const std::string& playerId, std::function<void(const Counts&)> onSuccess,
                           std::function<void()> onError) override {
        // The success callback captures this object, which therefore has to live until the request
        // is answered.
        connector_.RetrieveReferrals(
            playerId,
            [this, onSuccess](const ReferralResponse& record) {
                // Copied before the caller is told, so that code run from onSuccess already reads
                // the new IsReferred.
                IsReferred = connector_.IsReferred;
                if (onSuccess) onSuccess({record.ReferredCount, record.ReferredWithEnoughGames});
            },
            std::move(onError));
    }
    void RefererValidation(const std::string& name, std::function<void()> onSuccess,
                           std::function<void(ReferralError)> onError) override {
        connector_.RefererValidation(name, std::move(onSuccess),
                                     [onError](ReferralServiceConnector::ReferralError error) {
                                         // The connector and the page interface each have their
                                         // own error enum. The cast carries only the number over,
                                         // so the enumerators of both must keep the same values; a
                                         // reordering in one would silently change the reported
                                         // error.
                                         if (onError) onError(static_cast<ReferralError>(error));
                                     });
    }

private:
    ReferralServiceConnector connector_;
};

// The adapters keep references taken from d_, so d_ is filled first by the initialiser list and
// they are built in the body. They must not outlive the app and online services behind it.
ProfileRoot::ProfileRoot(ProfileRootDependencies dependencies) : d_(std::move(dependencies)) {
    account_ = std::make_unique<Account>(d_.online.network);
    trust_ = std::make_unique<Trust>(d_.online.trust, d_.app.Loc());
    referrals_ = std::make_unique<Referrals>(d_.app.Http(), d_.app.TimedSteps(),
                                             d_.online.settings.makersServiceAddress, d_.online.network);
}

// Defined here because the three nested classes are incomplete in the header, and unique_ptr needs
// the complete type to delete them.
ProfileRoot::~ProfileRoot() = default;

// Hands out plain pointers into this root and the app. Each page gets its own copy of the struct,
// but the adapters behind the copies are shared, so this root must outlive the pages built with
// them.
ProfileServices ProfileRoot::Services() {
    ProfileServices services;
    services.account = account_.get();
    services.trust = trust_.get();
    services.referral = referrals_.get();
    services.loc = &d_.app.Loc();
    services.boxes = &d_.app.Boxes();
    OnlineServices& online = d_.online;
    services.lastUsedCharacterId = [&preferences = online.preferences] {
        return LobbyManager::LastUsedCharacterId(preferences);
    };
    // showCharacter stays empty unless both the catalogue and the views were given, so a caller
    // has to test it before calling.
    if (d_.characters != nullptr && d_.views != nullptr)
        services.showCharacter = [characters = d_.characters, views = d_.views](platform::SceneObject& placer,
                                                                                const std::string& id) {
            // An id that the catalogue does not know places nothing and returns false.
            if (characters->Catalogue().Find(id) == nullptr) return false;
            views->PlaceCharacter(placer, id, CharacterAnim::Idle);
            return true;
        };
    // Initialized() is read when the player logs out, not when the services are built, so a login
    // in between counts.
    services.logoutAndQuit = [&online, quit = d_.quit] {
        online.login.LogoutAndQuit(online.network.Initialized(), quit);
    };
    return services;
}

namespace {

// A rank number on a coloured square.
TrustIcon* AddTrustIcon(platform::SceneObject& icon) {
    // The icon must already carry an Image, which becomes the rank's sprite target.
    auto* shown = icon.AddComponent<TrustIcon>();
    shown->RankSprite = icon.GetComponent<platform::Image>();
    const auto size = platform::RectTransform::Of(icon).SizeDelta();
    // The number's font is 60 percent of the square's height: an icon 40 high gets size 24.
    shown->RankNum = bw::Text(icon, "RankNum", {0, 0}, size, "", static_cast<int>(size.y * 0.6f));
    return shown;
}

}  // namespace

// The page is built first because the nickname area's Profile button captures it. The returned
// pointers belong to scene objects and are not owned by this root.
ProfileArea ProfileRoot::Build(platform::SceneObject& page) {
    ProfileArea built;
    Localisation& loc = d_.app.Loc();
    built.page = BuildProfilePage(page, Services());
    if (platform::SceneObject* icon = built.page->TrustScoreIcon.Get()) {
        AddTrustIcon(*icon);
        // The explanation is hidden whenever the page opens; the icon shows it.
        auto* button = icon->AddComponent<platform::Button>();
        // The container is looked up through its handle at each click, so a click after it was
        // destroyed does nothing.
        button->onClick.Subscribe([page = built.page] {
            if (platform::SceneObject* container = page->TrustExplanationContainer.Get())
                container->SetActive(!container->ActiveSelf());
        });
    }
    PlayerProfilePage* profile = built.page;
    // Over the main menu the page is a window over the whole menu: a smaller panel cut
    // the menu's buttons at its edges and put its close button on the badge button.
    platform::RectTransform& pageRect = platform::RectTransform::Of(profile->Object());
    // Anchors at opposite corners with zero offset and zero size delta make the page exactly as
    // large as its parent, whatever the screen size.
    pageRect.SetAnchors({0, 0}, {1, 1});
    pageRect.SetAnchoredPosition({0, 0});
    pageRect.SetSizeDelta({0, 0});
    bw::TextButton(profile->Object(), "Close", {570, 310}, {110, 44}, loc.GetLoc("UIKey.HintClose"),
                   [profile] { profile->Object().SetActive(false); });

    // Created after the page under the same parent, so it would draw over the page; the Profile
    // button moves the page to the end for that reason.
    platform::Image* area = bw::Panel(page, "Nickname", {-465, 280}, {330, 150}, bw::PanelColour());
    platform::SceneObject& a = area->Object();
    auto* nickname = a.AddComponent<MenuUsername>(Services());
    nickname->NameChangePrevNick = bw::Text(a, "Name", {-25, 50}, {260, 40}, " ... ", 28);
    auto* icon = bw::Panel(a, "TrustIcon", {140, 50}, {40, 40}, bw::ButtonColour());
    AddTrustIcon(icon->Object());
    nickname->TrustIcon = &icon->Object();
    nickname->Explanation = bw::Text(a, "Explanation", {0, 2}, {310, 52}, "", 13);
    // Starts as null pointers that the two TextButton calls may fill; the loop below skips a
    // caption that stayed null.
    platform::Label* captions[2] = {};
    bw::TextButton(
        a, "Profile", {-80, -50}, {150, 36}, loc.GetLoc("UIKey.MenuProfile"),
        [profile] {
            // Drawn last, so it covers the nickname area and the player's column too.
            profile->Object().SetAsLastSibling();
            profile->Object().SetActive(true);
        },
        &captions[0]);
    bw::TextButton(
        a, "ChangeNickname", {80, -50}, {150, 36}, loc.GetLoc("UIKey.ProfileChangeNickname"),
        [nickname] { nickname->Click(); }, &captions[1]);
    for (auto* caption : captions)
        if (caption) caption->EditSettings().fontSize = 17;
    built.nickname = nickname;
    return built;
}

}  // namespace scrivora
