// The pause controls and block screens over the client's pause, overlays under the buttons.
#include "match/pause/ui/GamePauseView.h"

#include "app/dialogs/BoxWidgets.h"
#include "match/round/RoundManager.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {
namespace {

// SetActive is called only when the state really changes, so OnUpdate can ask for the same state
// every frame without toggling anything. A null object is passed over, so a part that was not
// assigned needs no check by the caller.
void Show(platform::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

// An empty handle is skipped here, before the button's object is touched.
void Show(const platform::Handle<platform::Button>& button, bool shown) {
    if (auto* b = button.Get()) Show(&b->Object(), shown);
}

}  // namespace

void GamePauseViews::TryHideButtons() {
    if (auto* view = Instance.Get())
        if (auto* wrapper = view->ButtonWrapper.Get()) wrapper->SetActive(false);
}

GamePauseView::GamePauseView(MatchContext& match, std::function<RoundManager*()> roundManager)
    : MatchPartyBehaviour(match.ClientMatch()), match_(match), roundManager_(std::move(roundManager)) {}

// This runs without asking who owns the view, so it only fills Instance. Ownership is settled in
// Init, which calls BecomeLocal.
void GamePauseView::OnCreated() {
    GamePauseViews& views = Views(match_);
    if (!views.MyPause) views.Instance = this;
}

// Both handles are overwritten without a check, so the latest local view wins. ShowBlockScreens
// compares against MyPause, so a view replaced here no longer updates its overlays.
void GamePauseView::BecomeLocal() {
    GamePauseViews& views = Views(match_);
    views.MyPause = this;
    views.Instance = this;
}

void GamePauseView::Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer) {
    MatchPartyBehaviour::Init(ownerSpecPlayer);
    if (IsOwnedByLocalPlayer()) BecomeLocal();
}

// Sets the state before the first update: overlays and play button hidden, pause button for the
// host only. OnUpdate then corrects the buttons, for example showing an inactive pause button on a
// client when DisableButtonIfNoHost is off.
void GamePauseView::OnStarted() {
    MatchPartyBehaviour::OnStarted();
    Show(PauseButton, IsHost());
    Show(PlayButton, false);
    Show(BlockScreenClient.Get(), false);
    Show(BlockScreenHost.Get(), false);
}

void GamePauseView::OnUpdate() {
    const bool host = IsHost();
    const bool paused = match_.Pause().Paused();
    // With the flag off every peer sees a button, so being interactable is what separates host
    // from client. It is set on each update and so follows a change of host.
    if (!DisableButtonIfNoHost) {
        for (const auto* button : {&PauseButton, &PlayButton})
            if (auto* b = button->Get()) b->SetInteractable(host);
    }
    // A client with the flag on sees neither button, paused or not. In the other cases exactly one
    // shows: Pause while running, Play while paused.
    if (DisableButtonIfNoHost && !host) {
        Show(PauseButton, false);
        Show(PlayButton, false);
    } else {
        Show(PauseButton, !paused);
        Show(PlayButton, paused);
    }
    ShowBlockScreens();
}

void GamePauseView::ShowBlockScreens() {
    // Views of other players stop here, so they cannot switch overlays of their own on.
    if (Views(match_).MyPause.Get() != this) return;
    const GamePause& pause = match_.Pause();
    Show(BlockScreenHost.Get(), pause.BlockScreenHostShown());
    Show(BlockScreenClient.Get(), pause.BlockScreenClientShown());
}

// Without a controller the press does nothing. The round manager is asked for at the press, not
// kept from construction, so the one current at that moment is used, or null without a hook.
void GamePauseView::PauseForEveryone() {
    if (auto* controller = MatchSyncController())
        match_.Pause().PauseForEveryone(*controller, roundManager_ ? roundManager_() : nullptr);
}

void GamePauseView::ResumeForEveryone() {
    if (auto* controller = MatchSyncController())
        match_.Pause().ResumeForEveryone(*controller, roundManager_ ? roundManager_() : nullptr);
}

GamePauseView& BuildGamePauseView(platform::SceneObject& canvas, MatchContext& match,
                                  std::function<RoundManager*()> roundManager,
                                  const std::function<std::string(const std::string&)>& localise) {
    // Captures by reference, which holds because it is used only during this build. Without a
    // localiser the key itself is shown.
    const auto text = [&localise](const std::string& key) { return localise ? localise(key) : key; };
    auto* object = platform::SceneObject::Create("GamePause", &canvas);
    boxwidgets::Fill(*object);
    auto* view = object->AddComponent<GamePauseView>(match, std::move(roundManager));

    // The overlays first, so the buttons stay on top of them.
    const auto overlay = [&](const std::string& name, const std::string& key) {
        auto* cover = boxwidgets::Panel(*object, name, {0, 0}, {1280, 720}, platform::Color{0, 0, 0, 0.55f});
        auto* label = boxwidgets::Text(cover->Object(), "Text", {0, 0}, {900, 80}, text(key), 36);
        label->color = platform::Color{1, 1, 1, 1};
        cover->Object().SetActive(false);
        return &cover->Object();
    };
    view->BlockScreenHost = overlay("BlockScreenHost", "GamePausedHost");
    view->BlockScreenClient = overlay("BlockScreenClient", "HostHasPaused");

    // Centred at (560, 320), the wrapper spans 490 to 630 across and 295 to 345 up. The canvas
    // ends at 640 and 360, which leaves margins of 10 and 15.
    auto& wrapper = boxwidgets::Place(*object, "PauseButtons", {560, 320}, {140, 50});
    view->ButtonWrapper = &wrapper.Object();
    // Both buttons take the same place, so only one may be active at a time. Their actions hold a
    // plain pointer to the view, which must live as long as they do.
    view->PauseButton = boxwidgets::TextButton(wrapper.Object(), "Pause", {0, 0}, {140, 48}, text("PauseGame"),
                                               [view] { view->PauseForEveryone(); });
    view->PlayButton = boxwidgets::TextButton(wrapper.Object(), "Play", {0, 0}, {140, 48}, text("ResumeGame"),
                                              [view] { view->ResumeForEveryone(); });
    view->PlayButton->Object().SetActive(false);
    return *view;
}

}  // namespace scrivora
