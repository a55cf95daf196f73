// The dialog manager: gives each box its own canvas sorted by priority, builds it from its
// template, keeps the cached boxes and rebuilds layouts when the screen changes.
#include "app/dialogs/BoxManager.h"

#include "app/dialogs/DefaultKeyDistributor.h"
#include "app/dialogs/EventCardInfoBox.h"
#include "app/dialogs/InGameRatingInfoBox.h"
#include "app/dialogs/ReceiveGiftDialogue.h"
#include "app/dialogs/RewardInfoBox.h"
#include "app/dialogs/ReportIssue.h"
#include "app/dialogs/ReportUserBox.h"
#include "app/text/LanguageChangeEcho.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {

// Counts UTF-16 units in UTF-8 text. A one-byte letter, a two-byte letter and a four-byte emoji
// make 7 bytes but 1 + 1 + 2 = 4 units.
std::size_t TextLengthInUnits(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // a four-byte sequence is a surrogate pair
    }
    return units;
}

// Off mobile there is no fallback. On mobile the order is portrait (when held upright), phone,
// desktop, and the result can still be empty, which callers check. It is a reference into the
// variants, so it must not be kept beyond them.
const BoxTemplate& PickTemplate(const BoxVariants& v, bool mobile, bool portrait) {
    if (!mobile) return v.desktop;
    if (portrait && v.portrait) return v.portrait;
    if (v.phone) return v.phone;
    return v.desktop;  // kinds shown on every platform
}

namespace {

constexpr GameMode kModeML = static_cast<GameMode>(2);

// The screen match mode is left out because CreateNewCanvasForPrio sets it on the canvas of
// whichever prototype is in use.
void DefaultCanvasProto(platform::SceneObject& root, BoxManager&) {
    platform::RectTransform::Of(root);
    root.AddComponent<platform::Canvas>();
    auto* scaler = root.AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
}

}  // namespace

BoxManager::BoxManager(DialogServices services, BoxTemplateRegistry templates)
    : CanvasProto(DefaultCanvasProto), services_(std::move(services)), templates_(std::move(templates)) {}

BoxManager::~BoxManager() = default;

// Keys handed in from outside win. Otherwise a distributor is added to this object on the first
// call and reused from then on.
DialogKeyEvents& BoxManager::Keys() {
    if (services_.keys) return *services_.keys;
    if (!ownKeys_) ownKeys_ = Object().AddComponent<DefaultKeyDistributor>();
    return *ownKeys_;
}

// Has to come before the first Keys call that makes its own distributor; after that the request is
// logged and dropped.
void BoxManager::UseKeys(DialogKeyEvents& keys) {
    if (ownKeys_ != nullptr) {
        LogHelper::Error("The dialog keys cannot change once boxes listen to them");
        return;
    }
    services_.keys = &keys;
}

bool BoxManager::IsPortrait() const {
    if (services_.isPortrait) return services_.isPortrait();
    const auto o = platform::ScreenSettings::Main().Orientation();
    return o == platform::ScreenOrientation::Portrait || o == platform::ScreenOrientation::PortraitUpsideDown;
}

const BoxTemplate& BoxManager::GetTemplate(BoxKind kind) const {
    // Chosen anew on each call, so a box made after the device is turned gets the template for the
    // new orientation.
    return PickTemplate(templates_[kind], GlobalVars::IsMobile(), IsPortrait());
}

bool BoxManager::IsLong(const std::string& text) const {
    // A text of exactly the limit still counts as short.
    return TextLengthInUnits(text) > static_cast<std::size_t>(CharCountForLongInfo);
}

platform::Canvas* BoxManager::CanvasOf(const platform::Component& box) {
    for (platform::SceneObject* o = &box.Object(); o; o = o->Parent())
        if (auto* c = o->GetComponent<platform::Canvas>()) return c;
    return nullptr;
}

bool BoxManager::IsShown(const platform::Component& box) {
    const platform::Canvas* c = CanvasOf(box);
    // A box made for one call reports false until FlipFlopCanvas enables its canvas, and a cached
    // box reports false while its canvas object is inactive.
    return c && c->Enabled() && c->Object().ActiveInHierarchy() && box.Object().ActiveInHierarchy();
}

// --- canvases

void BoxManager::UpdateCanvasPrio(platform::Canvas& canvas, MsgPriority priority) {
    // Each priority has its own counter, and every use takes the next number, so a newer box sorts
    // above the older ones of its priority.
    int& counter = priority == MsgPriority::HighPriority ? highPrio_ : lowPrio_;
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(counter);
    canvas.Object().SetName(std::string("Canvas [") +
                            (priority == MsgPriority::HighPriority ? "HighPriority" : "LowPriority") + ", " +
                            std::to_string(counter) + "]");
    ++counter;
}

platform::SceneObject* BoxManager::CreateNewCanvasForPrio(MsgPriority priority, platform::SceneObject& container,
                                                          bool sweep) {
    // Closed boxes can leave empty canvases behind; these go when the next box is requested. A
    // canvas that still holds its box has a child and stays.
    if (sweep) {
        for (platform::SceneObject* child : container.Children())
            if (child->ChildCount() == 0 && child->GetComponent<platform::Canvas>())
                platform::SceneObject::Destroy(child);
    }
    platform::SceneObject* object = platform::SceneObject::Create(GetRuntime(), "Canvas", &container);
    CanvasProto(*object, *this);
    if (auto* scaler = object->GetComponent<platform::CanvasScaler>())
        scaler->screenMatchMode = platform::ScreenMatchMode::Expand;
    auto* canvas = object->GetComponent<platform::Canvas>();
    // A replaced prototype may come without a canvas, and everything below needs one.
    if (!canvas) canvas = object->AddComponent<platform::Canvas>();
    UpdateCanvasPrio(*canvas, priority);
    // Hidden until FlipFlopCanvas has rebuilt the layouts, so the box is not seen half arranged.
    canvas->SetEnabled(false);
    StartStep(FlipFlopCanvas(platform::Handle<platform::Canvas>(canvas)));
    canvas->SetPlaneDistance(10);
    return object;
}

platform::TimedStep BoxManager::FlipFlopCanvas(platform::Handle<platform::Canvas> canvas) {
    // The caller builds the box into the canvas after this step is started, so the rebuild waits a
    // frame for the contents to be there.
    co_await platform::NextFrame();
    // Rebuild every box layout with its contents in place.
    for (platform::LayoutGroup* group : Object().GetComponentsInChildren<platform::LayoutGroup>()) {
        // Switching a disabled group off and on would leave it enabled, so it is passed over.
        if (!group->Enabled()) continue;
        group->SetEnabled(false);
        group->SetEnabled(true);
    }
    co_await platform::WaitSeconds(0.05);
    // The box may have been closed and its canvas destroyed during the waits.
    if (auto* c = canvas.Get()) c->SetEnabled(true);
}

platform::SceneObject* BoxManager::BuildBox(const BoxTemplate& t, platform::SceneObject& canvas) {
    // Built inactive and then switched on, so that the box's components are enabled with
    // every part of the template in place.
    platform::SceneObject* root = platform::SceneObject::Create(GetRuntime(), "Box", &canvas);
    root->SetActive(false);
    t(*root, *this);
    root->SetActive(true);
    return root;
}

template <class T>
T* BoxManager::MakeBoxFrom(const BoxTemplate& t, MsgPriority priority) {
    if (!t) {
        LogHelper::Error("[BoxManager] no template for this box on this platform");
        return nullptr;
    }
    // Boxes can be requested before OnStarted, and the container is dereferenced right below.
    EnsureContainers();
    platform::SceneObject* canvas = CreateNewCanvasForPrio(priority, *variable_);
    platform::SceneObject* root = BuildBox(t, *canvas);
    // The wanted component may sit on the root or deeper in the template; the root is tried first.
    if (T* own = root->GetComponent<T>()) return own;
    return root->GetComponentInChildren<T>(true);
}

template <class T>
T* BoxManager::MakeBox(BoxKind kind, MsgPriority priority) {
    return MakeBoxFrom<T>(GetTemplate(kind), priority);
}

// Builds a box once and keeps it hidden for reuse. The map leads from the box's root to its
// canvas, and both showing and hiding rely on that entry. An empty template gives null, which the
// methods that show cached boxes allow for.
platform::SceneObject* BoxManager::CreateAndCache(const BoxTemplate& t) {
    if (!t) return nullptr;
    EnsureContainers();
    platform::SceneObject* object = CreateNewCanvasForPrio(MsgPriority::HighPriority, *cached_, false);
    // Inactive before the box is built, so switching on the box's root does not yet make it active
    // in the scene. The delayed enabling of the canvas does not show it either; that takes
    // UpdateAndShowCanvas.
    object->SetActive(false);
    platform::SceneObject* root = BuildBox(t, *object);
    cachedRefs_[root] = object->GetComponent<platform::Canvas>();
    return root;
}

void BoxManager::UpdateAndShowCanvas(platform::SceneObject* box, MsgPriority priority) {
    if (!box) return;
    auto it = cachedRefs_.find(box);
    if (it == cachedRefs_.end()) return;
    platform::Canvas& canvas = *it->second;
    // A fresh sorting number on each showing brings a reused box in front of older ones of the
    // same priority.
    UpdateCanvasPrio(canvas, priority);
    canvas.SetPlaneDistance(10);
    // A cached canvas is shown at once: no reveal step.
    canvas.SetEnabled(true);
    canvas.Object().SetActive(true);
}

void BoxManager::UpdateAndShowCanvas(platform::Component* box, MsgPriority priority) {
    if (box) UpdateAndShowCanvas(&box->Object(), priority);
}

bool BoxManager::DisableBox(platform::Component* box) {
    if (!box) return false;
    // Climbs from the given component to the cached root, so any part of a box can be passed in.
    // Only the canvas object is switched off; the box stays in the cache. False means that no
    // cached box was found and nothing was hidden.
    for (platform::SceneObject* object = &box->Object(); object != nullptr; object = object->Parent()) {
        auto it = cachedRefs_.find(object);
        if (it == cachedRefs_.end()) continue;
        it->second->Object().SetActive(false);
        return true;
    }
    return false;
}

void BoxManager::SetTemplate(BoxKind kind, BoxVariants variants) {
    templates_[kind] = std::move(variants);
    // Cached boxes made at start-up keep the template they were built from; only the settings box
    // is dropped for a new one.
    if (kind != BoxKind::GameSettings || CachedSettingsBox == nullptr) return;
    auto it = cachedRefs_.find(CachedSettingsBox);
    if (it != cachedRefs_.end()) {
        // Destroyed through the map entry, so this has to happen before the entry is erased.
        platform::SceneObject::Destroy(&it->second->Object());
        cachedRefs_.erase(it);
    }
    // Null makes the next ShowSettings build the box from the new template.
    CachedSettingsBox = nullptr;
}

// --- start-up

// A box may be asked for before the manager's first frame (an answer that arrives in the
// frame the application starts): the containers are made then.
void BoxManager::EnsureContainers() {
    // Set last of the two containers, so once it exists the other does too.
    if (variable_ != nullptr) return;
    // Plain containers: a rectangle here would shift the root canvases below it, which
    // anchor to their parent's corner.
    cached_ = platform::SceneObject::Create(GetRuntime(), "Persistent Canvasses", &Object());
    variable_ = platform::SceneObject::Create(GetRuntime(), "Variable Canvasses", &Object());
}

void BoxManager::OnStarted() {
    EnsureContainers();

    auto cache = [this](BoxKind kind) { return CreateAndCache(GetTemplate(kind)); };
    // The second argument serves only for its type: it tells which component to fetch from the
    // root, so the type need not be named at each call. Its value is not read.
    auto as = [](platform::SceneObject* o, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        return o ? o->GetComponent<T>() : nullptr;
    };
    CachedLeaveGameBox = as(cache(BoxKind::LeaveGame), CachedLeaveGameBox);
    CachedReturnLeaveBox = as(cache(BoxKind::LeaveReturnLobby), CachedReturnLeaveBox);
    // The settings box is not made here: the menus set its template after start-up.
    CachedReportIssueBox = cache(BoxKind::ReportIssue);
    // Takes the desktop template on every platform, past the usual choice by device.
    CachedRewardInfoBox = CreateAndCache(templates_[BoxKind::RewardInfo].desktop);
    CachedEventNotificationBox = cache(BoxKind::EventNotification);
    CachedConfirmLeaveBoxShort = as(cache(BoxKind::Prompt), CachedConfirmLeaveBoxShort);
    CachedConfirmLeaveBoxLong = as(cache(BoxKind::LongPrompt), CachedConfirmLeaveBoxLong);
    if (GlobalVars::IsMobile()) {
        // The upright form is built in addition to the general one, so that ShowFeedback can
        // choose between them each time by the current orientation.
        CachedReportIssueBox_Portrait = CreateAndCache(templates_[BoxKind::ReportIssue].portrait);
        CachedReturnLeaveBoxRobot =
            as(CreateAndCache(templates_[BoxKind::LeaveRobot].phone), CachedReturnLeaveBoxRobot);
    }
}

// --- hooks

void BoxManager::ShowInfoBoxForKey(const std::string& translateKey) {
    // The prefix is added here, so callers pass the bare key: "Example" looks up "UIKey.Example".
    ShowInfoBox(Loc().GetLoc("UIKey." + translateKey), false, std::nullopt, MsgPriority::HighPriority);
}

std::function<bool(std::function<void()>)> BoxManager::RaiseAgainHook() {
    // The hook may outlive the manager, so it holds a weak handle. Once the manager is gone it
    // returns false and does not pass the callback on.
    return [self = platform::Handle<BoxManager>(this)](std::function<void()> raise) {
        BoxManager* manager = self.Get();
        return manager && StartRaiseAfterTwoFrames(*manager, std::move(raise));
    };
}

// --- boxes made for one call

void BoxManager::ShowInfoBox(const std::string& text, bool force, std::optional<platform::Color> colour,
                             MsgPriority priority) {
    if (!force && !lastInfoText_.empty() && text == lastInfoText_) return;
    // Both kinds carry an InfoBox; the length of the text only decides which template is built.
    InfoBox* box = MakeBox<InfoBox>(IsLong(text) ? BoxKind::LongInfo : BoxKind::Info, priority);
    if (box) box->Show(text, colour);
}

CloseAction BoxManager::ShowPromptBox(const std::string& text, BoxCallback accept, BoxCallback cancel,
                                      std::optional<platform::Color> colour, MsgPriority priority,
                                      const std::string& okText) {
    auto* box = MakeBox<PromptCancelOkayBox>(IsLong(text) ? BoxKind::LongPrompt : BoxKind::Prompt, priority);
    // Without a template there is no box, and the caller gets an empty close action. The other
    // methods that return one do the same.
    if (!box) return {};
    return box->Show(text, std::move(accept), std::move(cancel), colour, okText, false);
}

CloseAction BoxManager::ShowKickBox(const std::string& nick, const std::optional<DialogCharacter>& character,
                                    BoxCallback kick, MsgPriority priority) {
    auto* box = MakeBox<KickBox>(BoxKind::Kick, priority);
    if (!box) return {};
    return box->Show(nick, character, std::move(kick));
}

CloseAction BoxManager::ShowWaitBox(BoxCallback cancel, std::optional<platform::Color> colour, MsgPriority priority) {
    auto* box = MakeBox<PromptCancelBox>(BoxKind::Wait, priority);
    if (!box) return {};
    return box->Show(std::move(cancel), colour);
}

CloseAction BoxManager::ShowWaitBox(const std::string& message, BoxCallback cancel,
                                    std::optional<platform::Color> colour, MsgPriority priority) {
    auto* box = MakeBox<PromptCancelBox>(BoxKind::Wait, priority);
    if (!box) return {};
    return box->Show(message, std::move(cancel), colour);
}

CloseAction BoxManager::ShowGetTextBox(GetTextRequest request, MsgPriority priority) {
    auto* box = MakeBox<GetTextPromptBox>(BoxKind::GetText, priority);
    if (!box) return {};
    return box->Show(std::move(request));
}

void BoxManager::ShowReportBox(PlayerReportContext context, const std::string& reportedNick,
                               const std::string& reportedId, const std::optional<DialogCharacter>& character,
                               std::function<void(const std::string&)> reportSentHandler, MsgPriority priority) {
    auto* box = MakeBox<ReportUserBox>(BoxKind::ReportPlayer, priority);
    if (box) box->OpenReportWindow(context, reportedNick, reportedId, character, std::move(reportSentHandler));
}

void BoxManager::ShowMailConfirmationDialogue() {
    // Nothing is filled in afterwards, so any component will do as the type, and the template has
    // to set up its own texts and buttons.
    MakeBox<platform::Component>(BoxKind::MailConfirmation, MsgPriority::HighPriority);
}

void BoxManager::ShowInGameRatingPrompt() {
    if (auto* box = MakeBox<InGameRatingInfoBox>(BoxKind::InGameRating, MsgPriority::LowPriority)) box->Show();
}

void BoxManager::ShowPollNotificationDialogue() {
    MakeBox<platform::Component>(BoxKind::Poll, MsgPriority::LowPriority);
}

void BoxManager::ShowGiftReceived(const std::string& senderName, const DialogCharacter& character) {
    if (auto* box = MakeBox<ReceiveGiftDialogue>(BoxKind::ReceiveGift, MsgPriority::LowPriority))
        box->Show(character, senderName);
}

void BoxManager::ShowGiftReceived(TranslateKey key, const DialogCharacter& character) {
    if (auto* box = MakeBox<ReceiveGiftDialogue>(BoxKind::ReceiveGift, MsgPriority::LowPriority))
        box->Show(character, key);
}

void BoxManager::ShowGiftReceived(SmartTLKey key, const DialogCharacter& character, const SmartArgs& model) {
    if (auto* box = MakeBox<ReceiveGiftDialogue>(BoxKind::ReceiveGift, MsgPriority::LowPriority))
        box->Show(character, key, model);
}

// Hands back the bare root for the caller to fill. Unlike MakeBoxFrom, it returns null for an
// empty template without logging an error.
platform::SceneObject* BoxManager::ShowTemplateBox(BoxKind kind, MsgPriority priority) {
    const BoxTemplate& t = GetTemplate(kind);
    if (!t) return nullptr;
    EnsureContainers();
    platform::SceneObject* canvas = CreateNewCanvasForPrio(priority, *variable_);
    platform::SceneObject* root = BuildBox(t, *canvas);
    return root;
}

// --- cached boxes

CloseAction BoxManager::ShowLeaveBox(BoxCallback mainMenu, BoxCallback cancel, GameMode mode, MsgPriority priority) {
    // The robot variant exists only on mobile and only if its template was given; in every other
    // case the ordinary leave box is used.
    QuitOrLobbyBox* box = (GlobalVars::IsMobile() && mode == kModeML && CachedReturnLeaveBoxRobot)
                              ? CachedReturnLeaveBoxRobot
                              : CachedLeaveGameBox;
    if (!box) return {};
    // Shown before it is filled: a cached box is inactive until now, and this way its components
    // are enabled by the time Show runs.
    UpdateAndShowCanvas(box, priority);
    return box->Show(std::move(mainMenu), std::move(cancel));
}

CloseAction BoxManager::ShowLeaveReturnLobbyBox(BoxCallback mainMenu, BoxCallback cancel, BoxCallback returnToLobby,
                                                GameMode mode) {
    QuitOrLobbyBox* box = (GlobalVars::IsMobile() && mode == kModeML && CachedReturnLeaveBoxRobot)
                              ? CachedReturnLeaveBoxRobot
                              : CachedReturnLeaveBox;
    if (!box) return {};
    UpdateAndShowCanvas(box, MsgPriority::LowPriority);
    return box->Show(std::move(mainMenu), std::move(cancel), std::move(returnToLobby));
}

CloseAction BoxManager::ShowConfirmLeaveBox(const std::string& text, BoxCallback confirm, BoxCallback cancel) {
    // Uses the same length limit as the prompts made for one call, but picks between two boxes
    // built at start-up.
    PromptCancelOkayBox* box = IsLong(text) ? CachedConfirmLeaveBoxLong : CachedConfirmLeaveBoxShort;
    if (!box) return {};
    UpdateAndShowCanvas(box, MsgPriority::LowPriority);
    return box->Show(text, std::move(confirm), std::move(cancel), std::nullopt, {}, true);
}

RewardInfoBox* BoxManager::ShowRewardInfoBox() {
    // A missing box is ignored here, so only the return value needs its own check. The caller
    // fills in the box it gets and must expect null.
    UpdateAndShowCanvas(CachedRewardInfoBox, MsgPriority::LowPriority);
    return CachedRewardInfoBox ? CachedRewardInfoBox->GetComponent<RewardInfoBox>() : nullptr;
}

EventCardInfoBox* BoxManager::InstantiateEventCardInfoBox() {
    // The canvas stays hidden for a moment after this returns, which gives the caller time to fill
    // in the box before it is seen.
    return MakeBox<EventCardInfoBox>(BoxKind::EventCard, MsgPriority::LowPriority);
}

void BoxManager::ShowSettings() {
    // Built on the first showing and reused until SetTemplate clears it. With an empty template
    // the pointer stays null, and the next call tries again.
    if (CachedSettingsBox == nullptr) CachedSettingsBox = CreateAndCache(GetTemplate(BoxKind::GameSettings));
    UpdateAndShowCanvas(CachedSettingsBox, MsgPriority::LowPriority);
}

void BoxManager::ShowFeedback(MsgPriority priority) {
    // Orientation is read on each call, so turning the device changes which form opens. Without an
    // upright form the general one is used.
    platform::SceneObject* form = (GlobalVars::IsMobile() && IsPortrait() && CachedReportIssueBox_Portrait)
                                      ? CachedReportIssueBox_Portrait
                                      : CachedReportIssueBox;
    UpdateAndShowCanvas(form, priority);
    if (auto* report = form ? form->GetComponent<ReportIssue>() : nullptr) report->Show(*this);
}

// Making the canvas active is all this box needs from here; no texts or callbacks are passed to
// it.
void BoxManager::ShowEventNotification() { UpdateAndShowCanvas(CachedEventNotificationBox, MsgPriority::LowPriority); }

}  // namespace scrivora
