// Builds the moderation panel on a kept-alive object with the app's sounds and texts; leaving a
// match clears what it shows.
#include "client/ModerationRoot.h"

#include "app/text/SmartFormatter.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/StreamingBridge.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace scrivora {
namespace {

// Builds the moderation panel once and hands it hooks that read sounds, texts, pause, streaming
// and drawing state at the moment the panel asks. The constructor keeps the panel's object across
// scene loads and subscribes to scene changes, so that leaving a match makes the manager drop what
// it shows. Later calls reach the manager through a handle and do nothing once it is gone. The
// hooks capture the app, the match and the streaming bridge by reference, so all three must
// outlive the panel.
bool AnyInputFieldFocused() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    const platform::SceneObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    if (selected == nullptr) return false;
    const auto* field = selected->GetComponent<platform::InputField>();
    return field != nullptr && field->IsFocused();
}

}  // namespace

ModerationRoot::ModerationRoot(platform::Runtime& runtime, ClientApp& app, MatchContext& match,
                               StreamingBridge& streaming)
    : app_(app), sounds_(app.Audio()) {
    ModerationHooks hooks;
    hooks.clickSound = [this] { sounds_.ButtonClick(); };
    hooks.backSound = [this] { sounds_.ButtonBack(); };
    hooks.hideShowPanelText = [&app](const std::string& key) {
        const std::string pattern = app.Loc().GetSmartPattern("HideShowPanel");
        const SmartFormatResult filled = SmartFormatter::Format(pattern, SmartArgs{{"key", key}});
        // When the pattern cannot be filled, the raw pattern is shown instead of an empty label.
        return filled.ok ? filled.text : pattern;
    };
    hooks.inEditScene = [&app] { return app.Scenes().IsInContentModerationEditScene(); };
    hooks.anyInputFieldSelected = &AnyInputFieldFocused;
    hooks.anyStreamConnected = [&streaming] { return streaming.AnyConnected(); };
    hooks.paused = [&match] { return match.Pause().Paused(); };
    hooks.pixelArtGrid = [&app]() -> std::optional<PixelGridSize> {
        const PixelGridSize grid = app.Drawing().PixelGrid().LastGridSize;
        // A grid without blocks counts as no grid, so the panel gets an empty optional and not a
        // zero size.
        if (grid.BlockCount() <= 0) return std::nullopt;
        return grid;
    };
    hooks.spawnLines = [&app](std::vector<LineInformation>& lines, platform::SceneObject& area) {
        return app.Drawing().Helpers().SpawnDrawElements(nullptr, lines, area, 1, false, false, true);
    };
    ModerationPanelOptions options;
    options.uiTexts = &app.Client().Text();
    panel_ = BuildModerationPanel(runtime, match, std::move(hooks), options);
    manager_ = panel_.manager;
    if (panel_.manager != nullptr) panel_.manager->Object().KeepAcrossSceneLoads();
    // Whatever the panel shows belongs to the match being left.
    leavingScene_ = app.Scenes().BeforeSceneChange.SubscribeScoped([this] {
        // Scene changes from other places, such as the menu, leave the panel alone.
        if (!app_.Scenes().IsInMatchScene()) return;
        if (ContentModerationManager* manager = manager_.Get()) manager->ExitModeratedControl(true);
    });
}

ModerationRoot::~ModerationRoot() {
    // The handler captures this root, so the subscription ends before the panel goes.
    leavingScene_.Reset();
    // The kept object does not go with a scene, so the root destroys it here.
    if (ContentModerationManager* manager = manager_.Get()) platform::SceneObject::DestroyImmediate(&manager->Object());
}

void ModerationRoot::NoteGameExit() {
    if (ContentModerationManager* manager = manager_.Get()) manager->NoteGameExit();
}

ContentModerationManager* ModerationRoot::Manager() const { return manager_.Get(); }

void ModerationRoot::ListWiring(WiringGaps& gaps) const {
    if (const ContentModerationManager* manager = manager_.Get()) manager->Hooks().ListWiring(gaps);
}

}  // namespace scrivora
