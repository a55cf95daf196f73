#pragma once
// The main menu's nickname area (MenuUsername) and the profile page it opens, over one
// client's login, trust ranks and the makers' referral routes: the pages read the player
// who is logged in, the rank the trust service gives and the referral record.
//
//   ProfileRoot profile({app, online});
//   profile.Build(menuPage);   // in every main menu build
//
// Main thread of the client only.
#include <memory>

#include "account/ReferralServiceConnector.h"
#include "app/ClientApp.h"
#include "client/OnlineServices.h"
#include "menus/profile/ProfileServices.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class CharacterDictionary;
class ICharacterViews;

class PlayerProfilePage;
class MenuUsername;

struct ProfileRootDependencies {
    ClientApp& app;
    OnlineServices& online;
    std::function<void()> quit;  // after logging out
    // The catalogue and the views of the page's last used character; none: never shown.
    CharacterDictionary* characters = nullptr;
    ICharacterViews* views = nullptr;
};

struct ProfileArea {
    MenuUsername* nickname = nullptr;
    PlayerProfilePage* page = nullptr;
};

class ProfileRoot {
public:
    explicit ProfileRoot(ProfileRootDependencies dependencies);
    ~ProfileRoot();
    ProfileRoot(const ProfileRoot&) = delete;
    ProfileRoot& operator=(const ProfileRoot&) = delete;

    // The nickname area at the top left of `page` and the profile page over it (hidden).
    ProfileArea Build(platform::SceneObject& page);
    ProfileServices Services();

private:
    class Account;
    class Trust;
    class Referrals;

    ProfileRootDependencies d_;
    std::unique_ptr<Account> account_;
    std::unique_ptr<Trust> trust_;
    std::unique_ptr<Referrals> referrals_;
};

}  // namespace scrivora
