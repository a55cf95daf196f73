#pragma once
// The client's content moderation: the accepted texts and drawings (kept in the client's
// ModerationStore for the whole run) and the moderation panel, a small private panel on a
// canvas of its own where the player looks at a masked text or drawing before accepting
// it. The same panel carries the private word prompts of a streaming drawer. In edit mode
// the player moves and sizes the panel; its placement is persisted.
//
// Desktop only: on a phone the manager publishes itself and does nothing else.
// Its references are set by the scene builder (BuildModerationPanel); its users reach it
// through their match context's ModerationStore::Manager(). Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/LineInformation.h"
#include "drawing/pixel/PixelGridSize.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ConModElementEvader;
class ConModProvideOptions;
class ConModProvideText;
class DrawableElement;
class DrawingContext;
class MatchContext;
class ModerationStore;

// What the manager asks of the world around it; the moderation root fills them
// (ListWiring names the required ones that are empty).
struct ModerationHooks {
    RequiredHook<void()> clickSound{"ModerationHooks", "clickSound"};
    RequiredHook<void()> backSound{"ModerationHooks", "backSound"};
    // The smart text "HideShowPanel" with the argument `key`.
    RequiredHook<std::string(const std::string& key)> hideShowPanelText{"ModerationHooks", "hideShowPanelText"};
    // The active scene allows edit mode (lobby, main menu, Chain or Sync match).
    RequiredHook<bool()> inEditScene{"ModerationHooks", "inEditScene"};
    // Some text input has the focus.
    RequiredHook<bool()> anyInputFieldSelected{"ModerationHooks", "anyInputFieldSelected"};
    // Some streaming chat is connected.
    RequiredHook<bool()> anyStreamConnected{"ModerationHooks", "anyStreamConnected"};
    // The match is paused.
    RequiredHook<bool()> paused{"ModerationHooks", "paused"};
    // The pixel grid of the current drawing screen's pixel-art module; nothing returned
    // when that screen has none.
    RequiredHook<std::optional<PixelGridSize>()> pixelArtGrid{"ModerationHooks", "pixelArtGrid"};
    // Spawns a stroke drawing into the panel's line area (the client's drawing helpers).
    RequiredHook<std::vector<DrawableElement*>(std::vector<LineInformation>&, platform::SceneObject&)> spawnLines{
        "ModerationHooks", "spawnLines"};
    // Local time; tests step it. Empty: the steady clock.
    Callback<std::chrono::steady_clock::time_point()> now;

    void ListWiring(WiringGaps& gaps) const {
        gaps.Check(clickSound, backSound, hideShowPanelText, inEditScene, anyInputFieldSelected, anyStreamConnected,
                   paused, pixelArtGrid, spawnLines);
    }
};

// One look of the panel's background.
struct PanelLook {
    std::shared_ptr<const platform::Sprite> sprite;
    platform::Color color = platform::Color::White();
};

class ContentModerationManager final : public platform::Component {
public:
    ContentModerationManager(MatchContext& match, ModerationHooks hooks);
    const ModerationHooks& Hooks() const { return hooks_; }

    // Scene references.
    platform::Handle<platform::SceneObject> Canvas;  // the panel's own canvas
    platform::Handle<ConModElementEvader> ElementEvader;
    platform::Handle<platform::RectTransform> Panel;
    platform::Handle<platform::SceneObject> PreviewPauseRaycastBlock;
    platform::Handle<platform::Label> KeyText;
    std::vector<platform::Handle<platform::SceneObject>> HelpObjects;
    platform::Handle<platform::Image> Background;
    PanelLook NormalSprite, EditSprite, TwitchSprite;
    platform::Handle<platform::Label> ModerationText;
    platform::Handle<platform::RectTransform> ModerateLines;
    // Where the strokes are spawned: the world area a camera of the panel draws into the
    // texture that ModerateLines shows (strokes are world renderers, drawn below every
    // canvas). None: in ModerateLines itself.
    platform::Handle<platform::SceneObject> StrokeArea;
    platform::Handle<platform::RawImage> ModeratePixelArt;
    platform::Handle<ConModProvideText> ProvideText;
    platform::Handle<ConModProvideOptions> ProvideOptions;

    bool EditActive() const { return editActive_; }
    platform::Event<> OnGreenlitImagesChanged;
    platform::Event<> OnGreenlitTextChanged;

    void GreenLightString(const std::string& s);
    bool IsStringGreenlit(const std::string& s) const;
    // Keys as DrawingKey gives them; a null list is nothing.
    void GreenLightImage(const std::vector<LineInformation>* image);
    bool IsImageGreenlit(const std::vector<LineInformation>* image) const;
    void GreenLightImageKey(std::int32_t key);
    bool IsImageKeyGreenlit(std::int32_t key) const;

    void ShowModerateText(const std::string& t);
    void ShowModerateImage(const std::vector<LineInformation>& image);
    void ShowTextPrompt(std::function<void(const std::string&)> callback,
                        std::function<std::string()> getRandomWordFunc);
    void ShowOptionsPrompt(const std::vector<std::string>& options, std::function<void(std::uint8_t)> callback);
    void ExitModeratedControl(bool clear);

    void ActivateEdit();
    void DeactivateEdit();
    void DeactivateEditNoSound();
    void SavePanelRect();
    // The ContentModeration shortcut.
    void OnShortcut();
    // The application is quitting: the panel is left alone from now on.
    void NoteGameExit() { isGameExit_ = true; }

    // The number of lines of the drawing shown last (-1 before the first).
    int LastLineCount() const { return lastLineCount_; }
    std::size_t SpawnedStrokeCount() const { return spawned_.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlacePanel();
    void PrepareShow();
    void ClearStrokes();
    void HideContent();
    void ApplyPauseBlocker();
    std::chrono::steady_clock::time_point Now() const;

    MatchContext& match_;
    ModerationStore& store_;
    ModerationHooks hooks_;
    std::chrono::steady_clock::time_point lastExit_ = std::chrono::steady_clock::time_point::min();
    int lastLineCount_ = -1;
    bool editActive_ = false;
    bool isGameExit_ = false;
    bool mobile_ = false;
    std::vector<platform::Handle<DrawableElement>> spawned_;
};

}  // namespace scrivora
