#pragma once
// The composition root's creator codes, coupons and surveys for one client: the settings
// menu's two buttons that open the support-a-creator panel and the coupon form (built on
// first use beside the menu), the poll the dialogs ask (DialogServices.poll), and the
// feature vote over the main menu when one is configured. Main thread of the client only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "cosmetics/codes/ClaimCode.h"
#include "cosmetics/codes/CreatorSupport.h"
#include "cosmetics/polls/FeatureVotingPanel.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ClaimCode;
class ClientApp;
class PlayfabData;
class PollManager;
namespace platform {
class SceneObject;
}

struct CodesSettings {
    // SCRIVORA_PARTNER_URL (else SCRIVORA_SERVICES_URL): the creator partner's base;
    // SCRIVORA_PARTNER_KEY: its shared key, empty by default (then the panel says creator
    // codes are not configured); SCRIVORA_CREATOR_PROGRAM_URL: the program's page.
    CreatorSupportSettings creator;
    // The poll the main menu offers once; no answer ids: no poll runs.
    std::string pollPrefix = "DefaultPoll";
    std::vector<std::string> pollAnswerIds;
    bool collectingPollData = true;
    // The feature vote over the main menu; no options: none is offered.
    struct FeatureVote {
        std::string questionKey;  // full text key of the question
        std::vector<FeatureVotingOptionSpec> options;
        std::array<std::int32_t, 3> deadlineDate{2000, 1, 1};
        std::array<std::int32_t, 3> deadlineTime{0, 0, 0};
        std::string prefKeyHasVoted;
        std::string skipEvent;
    } featureVote;

    using EnvironmentLookup = std::function<const char*(const char* name)>;
    static CodesSettings FromEnvironment(const EnvironmentLookup& lookup = {});
};

struct CodesRootDependencies {
    ClientApp& app;
    // The logged-in player the coupon is redeemed for; null while not logged in.
    std::function<const PlayfabData*()> user;
    // Whether the start-up holds an invitation to a lobby (StartupState.InvitePending): the
    // feature vote then does not open by itself.
    std::function<bool()> invitePending;
};

class CodesRoot {
public:
    CodesRoot(CodesRootDependencies dependencies, CodesSettings settings);
    ~CodesRoot();
    CodesRoot(const CodesRoot&) = delete;
    CodesRoot& operator=(const CodesRoot&) = delete;

    // Puts the "Creator code" and "Redeem coupon" buttons on the settings menu.
    void AttachToSettingsMenu(platform::SceneObject& menu);
    // The feature vote over `canvas` (the main menu's), when one is configured.
    FeatureVotingPrompt* AttachFeatureVote(platform::SceneObject& canvas);

    void OpenCreatorPanel();
    void OpenCouponForm();
    CreatorSupport* CreatorPanel() const { return creator_.Get(); }
    ClaimCode* CouponForm() const { return coupon_.Get(); }
    PollManager* Poll() const { return poll_.Get(); }

    // The required seams of the coupon form and the feature vote, for the census.
    void ListWiring(WiringGaps& gaps) const;

private:
    ClaimCodeServices CouponServices() const;
    FeatureVotingServices VoteServices() const;

    CodesRootDependencies d_;
    CodesSettings settings_;
    platform::Handle<platform::SceneObject> menu_;
    platform::Handle<CreatorSupport> creator_;
    platform::Handle<ClaimCode> coupon_;
    platform::Handle<PollManager> poll_;
};

}  // namespace scrivora
