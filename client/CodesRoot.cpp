// Wires creator codes, coupons and surveys: settings from the environment, the two settings-menu
// buttons and the survey poll on the persistent object.
#include "client/CodesRoot.h"

#include <cstdlib>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "core/ServiceEndpoints.h"
#include "cosmetics/codes/ClaimCode.h"
#include "cosmetics/codes/CodePanels.h"
#include "cosmetics/polls/PollManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace bw = boxwidgets;

// Reads creator-code settings from the environment, then runs the creator panel, coupon form,
// survey poll and feature vote around one client. The constructor may start a poll and publish it
// to the dialogs, and the destructor withdraws it, so the application has to outlive this object.
// AttachToSettingsMenu stores the menu under which the two Open methods build their panels on
// first use, so it has to run before they can show anything. Scene objects are kept in handles,
// which are tested for null before the code here uses them.
CodesSettings CodesSettings::FromEnvironment(const EnvironmentLookup& lookup) {
    const auto get = [&lookup](const char* name) -> std::string {
        // A supplied lookup replaces the process environment completely: a name it answers with
        // null becomes an empty string and is not tried with getenv.
        const char* value = lookup ? lookup(name) : std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    CodesSettings settings;
    std::string partner = get("SCRIVORA_PARTNER_URL");
    // A variable that is set but empty counts as unset here. Trailing slashes are stripped after
    // the fallback, so both sources are treated alike: "base//" becomes "base", and a lone "/"
    // becomes empty.
    if (partner.empty()) partner = get("SCRIVORA_SERVICES_URL");
    while (!partner.empty() && partner.back() == '/') partner.pop_back();
    settings.creator.partnerBaseUrl = partner;
    settings.creator.sharedKey = get("SCRIVORA_PARTNER_KEY");
    settings.creator.programLink = get("SCRIVORA_CREATOR_PROGRAM_URL");
    return settings;
}

CodesRoot::CodesRoot(CodesRootDependencies dependencies, CodesSettings settings)
    : d_(dependencies), settings_(std::move(settings)) {
    ClientApp& app = d_.app;
    // Without answer ids poll_ stays empty and the dialogs' poll pointer is left untouched, so the
    // destructor has nothing to undo.
    if (settings_.pollAnswerIds.empty()) return;
    // The poll lives under the client's persistent object, so its menu subscription outlasts scenes.
    PollManagerServices services;
    services.boxes = &app.Boxes();
    services.scenes = &app.SceneActions();
    services.design = &app.Client().Design();
    auto* poll =
        platform::SceneObject::Create("Poll", app.Persistent())->AddComponent<PollManager>(std::move(services));
    // The component is created with its services only; its settings are filled in here, before the
    // dialogs are given the pointer.
    poll->PollEventPrefix = settings_.pollPrefix;
    poll->PollDesignEventIds = settings_.pollAnswerIds;
    poll->CollectingPollData = settings_.collectingPollData;
    poll_ = poll;
    app.Boxes().Services().poll = poll;
}

CodesRoot::~CodesRoot() {
    if (PollManager* poll = poll_.Get()) {
        // The dialogs hold a raw pointer, so it is cleared before the poll is destroyed. The
        // comparison leaves a different poll alone if one has been set since.
        if (d_.app.Boxes().Services().poll == poll) d_.app.Boxes().Services().poll = nullptr;
        platform::SceneObject::DestroyImmediate(&poll->Object());
    }
}

void CodesRoot::AttachToSettingsMenu(platform::SceneObject& menu) {
    // Needed by both Open methods, which return without building anything while this handle is
    // empty. The button callbacks capture this object, so it has to outlive their clicks.
    menu_ = &menu;
    const Localisation& loc = d_.app.Loc();
    platform::Label* creator = nullptr;
    platform::Label* coupon = nullptr;
    bw::TextButton(
        menu, "CreatorCode", {-420, 285}, {220, 56}, loc.GetLoc("UIKey.SettingsCreatorCode"),
        [this] { OpenCreatorPanel(); }, &creator);
    // Beside the creator code: the menu's top right holds its safety button.
    bw::TextButton(
        menu, "RedeemCoupon", {-190, 285}, {220, 56}, loc.GetLoc("UIKey.SettingsCoupon"), [this] { OpenCouponForm(); },
        &coupon);
    // Longer words than the button holds in some languages ("Redeem coupon" already).
    bw::ShrinkToFit(*creator);
    // TextButton fills the label pointers through its last argument, so shrinking can only follow
    // the creation of both buttons.
    bw::ShrinkToFit(*coupon);
}

void CodesRoot::OpenCreatorPanel() {
    // Closing only deactivates the panel, so a later click finds it here and shows it again
    // instead of building a second one.
    if (CreatorSupport* panel = creator_.Get()) {
        panel->Object().SetActive(true);
        return;
    }
    platform::SceneObject* menu = menu_.Get();
    if (menu == nullptr) return;
    ClientApp& app = d_.app;
    CreatorSupportServices services;
    services.http = &app.Http();
    services.boxes = &app.Boxes();
    services.links = &app.Client().Core().Links();
    CreatorSupport* panel = BuildCreatorSupportPanel(*menu, std::move(services), settings_.creator, app.Loc());
    platform::SceneObject& root = panel->Object();
    // The captured reference is to the object the button itself sits on, so it does not depend on
    // this function's locals.
    bw::TextButton(root, "Close", {260, 120}, {80, 44}, "X", [&root] { root.SetActive(false); });
    creator_ = panel;
}

void CodesRoot::OpenCouponForm() {
    if (ClaimCode* form = coupon_.Get()) {
        form->Object().SetActive(true);
        return;
    }
    platform::SceneObject* menu = menu_.Get();
    if (menu == nullptr) return;
    ClientApp& app = d_.app;
    ClaimCodeServices services = CouponServices();
    // The hide callback must be passed in before the form exists. It therefore shares a pointer
    // cell that starts null and is filled once the build returns; a call during the build does
    // nothing. The shared_ptr keeps the cell alive after this function ends.
    auto hide = std::make_shared<platform::SceneObject*>(nullptr);
    ClaimCode* form = BuildClaimCodeForm(*menu, std::move(services),
                                         ClaimCode::UrlFrom(app.Client().Core().Endpoints()), app.Loc(), [hide] {
                                             if (*hide != nullptr) (*hide)->SetActive(false);
                                         });
    *hide = &form->Object();
    coupon_ = form;
}

FeatureVotingPrompt* CodesRoot::AttachFeatureVote(platform::SceneObject& canvas) {
    const CodesSettings::FeatureVote& vote = settings_.featureVote;
    // Callers have to expect null: with no options configured, nothing is built on the canvas.
    if (vote.options.empty()) return nullptr;
    ClientApp& app = d_.app;
    FeatureVotingServices services = VoteServices();
    FeatureVotingPrompt* prompt = BuildFeatureVotingPanel(canvas, std::move(services),
                                                          app.Loc().GetLoc(vote.questionKey), vote.options, app.Loc());
    prompt->DeadlineYearMonthDate = vote.deadlineDate;
    prompt->DeadlineHourMinSec = vote.deadlineTime;
    prompt->_prefKeyHasVoted = vote.prefKeyHasVoted;
    prompt->_analyticsIdentifierForSkip = vote.skipEvent;
    return prompt;
}

ClaimCodeServices CodesRoot::CouponServices() const {
    ClaimCodeServices services;
    services.http = &d_.app.Http();
    services.boxes = &d_.app.Boxes();
    services.user = d_.user;
    return services;
}

FeatureVotingServices CodesRoot::VoteServices() const {
    FeatureVotingServices services;
    services.design = &d_.app.Client().Design();
    services.preferences = &d_.app.Client().Preferences();
    services.invitePending = d_.invitePending;
    return services;
}

// Uses the same two builders as the coupon form and the feature vote, so the check sees the hooks
// those would really receive. A new required hook has to be added to this call as well.
void CodesRoot::ListWiring(WiringGaps& gaps) const { gaps.Check(CouponServices().user, VoteServices().invitePending); }

}  // namespace scrivora
