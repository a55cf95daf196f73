// The client's content moderation: accepted texts and drawings for the run and the panel's show,
// with pointer bounces ignored.
#include "match/moderation/ContentModerationManager.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/KeyboardShortcuts.h"
#include "core/text/StringExtensions.h"
#include "drawing/VectorDrawingContainer.h"
#include "drawing/elements/DrawableElement.h"
#include "match/MatchContext.h"
#include "match/moderation/ConModElementEvader.h"
#include "match/moderation/ContentModerationPrompts.h"
#include "match/moderation/DrawingKey.h"
#include "match/moderation/ModerationStore.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {
// A repeated show of a drawing with the same line count within this time is a bounce of
// the pointer over the element, not a new look at it.
constexpr auto kBounce = std::chrono::milliseconds(300);

// Keeps the accepted texts and drawing keys in the match's store and drives one panel that shows a
// text, a drawing, a prompt or its own edit mode. Every show first ends edit mode, opens the
// canvas at the saved place and hides the previous content, then switches on what it needs.
// Accepting something writes to the store and then raises an event, on which covered elements ask
// again. On mobile the panel and the shortcut do nothing.
void SetActive(const platform::Handle<platform::SceneObject>& object, bool on) {
    if (auto* o = object.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}
template <class T>
void SetActive(const platform::Handle<T>& component, bool on) {
    if (auto* c = component.Get(); c && c->Object().ActiveSelf() != on) c->Object().SetActive(on);
}
}  // namespace

void ModerationStore::SetManager(ContentModerationManager* manager) { manager_ = manager; }

ContentModerationManager::ContentModerationManager(MatchContext& match, ModerationHooks hooks)
    : match_(match), store_(match.Moderation()), hooks_(std::move(hooks)) {}

void ContentModerationManager::OnCreated() {
    store_.SetManager(this);
    mobile_ = GlobalVars::IsMobile();
    if (mobile_) return;
    match_.Shortcuts().AddListener(this, ShortcutType::ContentModeration, [this] { OnShortcut(); });
    ApplyPauseBlocker();
}

void ContentModerationManager::OnDestroyed() {
    if (!mobile_) match_.Shortcuts().RemoveListener(this, ShortcutType::ContentModeration);
    // Another manager may have registered since, and its entry must stay.
    if (store_.Manager() == this) store_.SetManager(nullptr);
}

std::chrono::steady_clock::time_point ContentModerationManager::Now() const {
    return hooks_.now ? hooks_.now() : std::chrono::steady_clock::now();
}

void ContentModerationManager::GreenLightString(const std::string& s) {
    // Stored before the event, because the listeners query the store while it is being raised.
    store_.GreenLitStrings.insert(s);
    OnGreenlitTextChanged.Invoke();
}

bool ContentModerationManager::IsStringGreenlit(const std::string& s) const {
    // A scan instead of a set lookup, since LiberalEqual decides the match and not the set's own
    // equality. The cost grows with the number of accepted texts.
    return std::any_of(store_.GreenLitStrings.begin(), store_.GreenLitStrings.end(),
                       [&](const std::string& accepted) { return StringExtensions::LiberalEqual(accepted, s); });
}

void ContentModerationManager::GreenLightImage(const std::vector<LineInformation>* image) {
    if (image == nullptr) return;
    GreenLightImageKey(DrawingKey(*image));
}

bool ContentModerationManager::IsImageGreenlit(const std::vector<LineInformation>* image) const {
    return image != nullptr && IsImageKeyGreenlit(DrawingKey(*image));
}

void ContentModerationManager::GreenLightImageKey(std::int32_t key) {
    // The same order as for texts: a listener calling IsImageKeyGreenlit during the event must
    // already find the key.
    store_.GreenLitImages.insert(key);
    OnGreenlitImagesChanged.Invoke();
}

bool ContentModerationManager::IsImageKeyGreenlit(std::int32_t key) const {
    return store_.GreenLitImages.contains(key);
}

void ContentModerationManager::PlacePanel() {
    if (auto* panel = Panel.Get()) {
        panel->SetAnchoredPosition(store_.PanelPosition.Value());
        panel->SetSizeDelta(store_.PanelScale.Value());
    }
}

void ContentModerationManager::PrepareShow() {
    // Goes first because it switches the canvas off; the other way round the panel would end up
    // hidden.
    DeactivateEditNoSound();
    SetActive(Canvas, true);
    PlacePanel();
}

void ContentModerationManager::ClearStrokes() {
    for (auto& stroke : spawned_)
        if (auto* element = stroke.Get()) platform::SceneObject::Destroy(&element->Object());
    spawned_.clear();
}

void ContentModerationManager::HideContent() {
    // Hides all kinds of content, so a show only has to switch on its own.
    SetActive(ModerationText, false);
    SetActive(ModeratePixelArt, false);
    SetActive(ModerateLines, false);
    if (auto* prompt = ProvideText.Get()) prompt->Hide();
    if (auto* prompt = ProvideOptions.Get()) prompt->Hide();
}

void ContentModerationManager::ShowModerateText(const std::string& t) {
    if (mobile_) return;
    PrepareShow();
    HideContent();
    if (auto* label = ModerationText.Get()) {
        label->SetRichText(false);  // another player's text, shown as typed
        label->SetText(t);
        label->Object().SetActive(true);
    }
}

void ContentModerationManager::ShowModerateImage(const std::vector<LineInformation>& image) {
    if (mobile_) return;
    const auto now = Now();
    const int count = static_cast<int>(image.size());
    // The test against min() comes before the subtraction, which would overflow with that value.
    // After a show of 12 lines, another 12-line one 200 ms later is ignored, while one after 300
    // ms or with 13 lines goes through.
    if (count == lastLineCount_ && lastExit_ != std::chrono::steady_clock::time_point::min() &&
        now - lastExit_ < kBounce)
        return;
    lastLineCount_ = count;
    // Holds the time of the last show that got past the check above, not of an exit.
    lastExit_ = now;
    PrepareShow();
    HideContent();
    ClearStrokes();
    const bool pixelArt = std::any_of(image.begin(), image.end(), [](const auto& line) { return line.IsPA(); });
    if (pixelArt) {
        // The lines alone do not give the grid size, so without it no picture can be built and the
        // panel stays empty.
        const std::optional<PixelGridSize> grid = hooks_.pixelArtGrid ? hooks_.pixelArtGrid() : std::nullopt;
        if (!grid) {
            platform::RuntimeLog::Error("Unable to spawn pixel drawing: No PixelArtDrawModule found!");
            return;
        }
        auto* raw = ModeratePixelArt.Get();
        if (raw == nullptr) return;
        const auto png = VectorDrawingContainer::AsPixelPngBytes(image, grid->columns, grid->rows);
        auto texture = platform::Texture::FromPng(png);
        // Point filtering keeps the pixel edges sharp when the small picture is enlarged.
        if (texture) texture->filterMode = platform::FilterMode::Point;
        raw->texture = std::move(texture);
        raw->SetVerticesDirty();
        raw->Object().SetActive(true);
        return;
    }
    auto* area = ModerateLines.Get();
    if (area == nullptr) return;
    area->Object().SetActive(true);
    if (!hooks_.spawnLines) return;
    // The hook works on a copy, as the caller's image is often an element's own stored drawing.
    std::vector<LineInformation> lines = image;
    int order = 1;
    const int conmodLayer = platform::SortingLayers::NameToID(GlobalVars::SORTING_LAYER_CONMOD);
    platform::SceneObject* strokeArea = StrokeArea.Get();
    for (DrawableElement* element : hooks_.spawnLines(lines, strokeArea ? *strokeArea : area->Object())) {
        if (element == nullptr) continue;
        if (auto* renderer = element->GetGenericRenderer()) {
            // The layer and a rising order keep the strokes stacked as they were returned: the
            // first gets 1, the next 2. Elements without a renderer use up no number.
            renderer->sortingLayerID = conmodLayer;
            renderer->sortingOrder = order++;
        }
        // Remembered so that ClearStrokes can destroy them before the next drawing.
        spawned_.emplace_back(element);
    }
}

void ContentModerationManager::ShowTextPrompt(std::function<void(const std::string&)> callback,
                                              std::function<std::string()> getRandomWordFunc) {
    if (mobile_) return;
    PrepareShow();
    HideContent();
    if (auto* prompt = ProvideText.Get()) prompt->Show(std::move(callback), this, std::move(getRandomWordFunc));
}

void ContentModerationManager::ShowOptionsPrompt(const std::vector<std::string>& options,
                                                 std::function<void(std::uint8_t)> callback) {
    if (mobile_) return;
    PrepareShow();
    HideContent();
    // The options prompt receives this manager along with the callback, as the text prompt does.
    if (auto* prompt = ProvideOptions.Get()) prompt->Show(options, std::move(callback), this);
}

void ContentModerationManager::ExitModeratedControl(bool clear) {
    if (mobile_ || isGameExit_) return;
    SetActive(Canvas, false);
    // Without clear the strokes and the line count stay, so a quick return of the pointer still
    // counts as a bounce. With clear the count becomes 0, and the next drawing with lines is shown
    // at once.
    if (clear) {
        ClearStrokes();
        lastLineCount_ = 0;
    }
}

void ContentModerationManager::ApplyPauseBlocker() {
    // Depends on editActive_, so it is applied again after that flag is cleared. A missing paused
    // hook counts as not paused.
    SetActive(PreviewPauseRaycastBlock, !editActive_ && hooks_.paused && hooks_.paused());
}

void ContentModerationManager::DeactivateEditNoSound() {
    if (mobile_) return;
    editActive_ = false;
    SetActive(Canvas, false);
    for (auto& help : HelpObjects) SetActive(help, false);
    if (auto* background = Background.Get()) {
        // The look is chosen anew on each call, so a stream that connects later changes the
        // background at the next show.
        const PanelLook& look = hooks_.anyStreamConnected && hooks_.anyStreamConnected() ? TwitchSprite : NormalSprite;
        background->SetSprite(look.sprite);
        background->color = look.color;
        background->SetVerticesDirty();
    }
    ApplyPauseBlocker();
}

void ContentModerationManager::DeactivateEdit() {
    DeactivateEditNoSound();
    if (!mobile_ && hooks_.backSound) hooks_.backSound();
}

void ContentModerationManager::ActivateEdit() {
    if (mobile_) return;
    // Empties the panel by showing a blank text, then closes it and drops the strokes. This has to
    // come before the lines below, because the show resets editActive_, the help objects and the
    // background.
    ShowModerateText("");
    ExitModeratedControl(true);
    editActive_ = true;
    PlacePanel();
    if (auto* key = KeyText.Get()) {
        const std::string bound = match_.Shortcuts().CurrentSetKeyAsString(ShortcutType::ContentModeration);
        key->SetText(hooks_.hideShowPanelText ? hooks_.hideShowPanelText(bound) : bound);
    }
    SetActive(Canvas, true);
    if (hooks_.clickSound) hooks_.clickSound();
    for (auto& help : HelpObjects) SetActive(help, true);
    // Placed once by hand after PlacePanel, since the button's side depends on where the panel now
    // lies.
    if (auto* evader = ElementEvader.Get()) evader->Place();
    if (auto* background = Background.Get()) {
        background->SetSprite(EditSprite.sprite);
        background->color = EditSprite.color;
        background->SetVerticesDirty();
    }
    // The blocker stays off during editing even while the game is paused; ending edit mode applies
    // it again.
    SetActive(PreviewPauseRaycastBlock, false);
}

void ContentModerationManager::SavePanelRect() {
    if (auto* panel = Panel.Get()) {
        // PlacePanel reads these two values back at the next show, so a moved or resized panel
        // keeps its rectangle.
        store_.PanelPosition.SetValue(panel->AnchoredPosition());
        store_.PanelScale.SetValue(panel->SizeDelta());
    }
}

void ContentModerationManager::OnShortcut() {
    if (mobile_) return;
    // Leaving comes before the other conditions, so the shortcut still closes edit mode after
    // moderation was switched off or an input field was selected.
    if (editActive_) {
        DeactivateEdit();
        return;
    }
    if (!match_.Safety().ModerateContent.Value()) return;
    if (hooks_.inEditScene && !hooks_.inEditScene()) return;
    if (hooks_.anyInputFieldSelected && hooks_.anyInputFieldSelected()) return;
    ActivateEdit();
}

}  // namespace scrivora
