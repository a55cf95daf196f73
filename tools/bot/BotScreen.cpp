// Finds shown widgets by name for the bot and presses, types and draws on them as a player would.
#include "tools/bot/BotScreen.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/testswitches/ShownWidgets.h"
#include "core/ColorExt.h"
#include "canvas/palette/PaletteManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDriver.h"

namespace scrivora::bot {

using platform::SceneObject;
using platform::UiDriver;

namespace {

// Frames of pointer movement between two points of a stroke.
constexpr int kStepsPerSegment = 3;

}  // namespace

SceneObject* BotScreen::FindShown(std::string_view name) const { return FindShownWidget(runtime_, name); }

// Null means either not shown or shown but not interactable, and the caller can't tell which. A
// widget without a Selectable counts as usable.
SceneObject* BotScreen::FindUsable(std::string_view name) const {
    SceneObject* found = FindShown(name);
    if (found == nullptr) return nullptr;
    if (const auto* control = found->GetComponent<platform::Selectable>(); control && !control->IsInteractable())
        return nullptr;
    return found;
}

// A label wins over an input field on the same object. The empty result is ambiguous: the widget
// may be hidden, carry neither component, or really hold no text.
std::string BotScreen::TextOf(std::string_view name) const {
    const SceneObject* found = FindShown(name);
    if (found == nullptr) return {};
    if (const auto* label = found->GetComponent<platform::Label>()) return label->Text();
    if (const auto* field = found->GetComponent<platform::InputField>()) return field->Text();
    return {};
}

// Raycasts at the widget's centre, as a press there would. An empty result means the press reaches
// the widget; otherwise the text is a reason or the full path of the object on top, such as
// "Root/Dialog/Shade".
std::string BotScreen::CoveredBy(const SceneObject& widget) const {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events == nullptr) return "no event system";
    platform::PointerEventData pointer;
    pointer.position = UiDriver::ScreenCenter(platform::RectTransform::Of(const_cast<SceneObject&>(widget)));
    std::vector<platform::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    if (hits.empty()) return "nothing";
    const SceneObject* top = hits.front().object.Get();
    // A hit on a descendant, such as the caption inside a button, still counts as the widget
    // itself, so the walk goes up from the hit.
    for (const SceneObject* o = top; o != nullptr; o = o->Parent())
        if (o == &widget) return {};
    if (top == nullptr) return "nothing";
    std::string path = top->Name();
    for (const SceneObject* o = top->Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// Searches under the parent, then up to two ancestors further, so the closest message wins. A
// "Message" without a Label doesn't end the search, but a labelled one does, even with empty text.
std::string BotScreen::MessageNear(const SceneObject& widget) const {
    const SceneObject* around = &widget;
    for (int up = 0; up < 3 && around->Parent() != nullptr; ++up) {
        around = around->Parent();
        if (SceneObject* message = UiDriver::FindByName(const_cast<SceneObject&>(*around), "Message", true))
            if (const auto* label = message->GetComponent<platform::Label>()) return label->Text();
    }
    return {};
}

// The other methods only queue input in script_; it reaches the main Input through this call.
void BotScreen::FeedFrame() { platform::Input::Main().Update(script_); }

void BotScreen::Click(const SceneObject& widget) {
    UiDriver::Click(script_, platform::RectTransform::Of(const_cast<SceneObject&>(widget)));
    script_.NextFrame();
}

void BotScreen::TypeInto(const SceneObject& input, const std::string& text) {
    Click(input);
    script_.Type(text).NextFrame();
    script_.NextFrame();
}

// Without a submit widget the text is confirmed with the Return key, pressed and released in
// separate frames.
void BotScreen::TypeAndSubmit(const SceneObject& input, const std::string& text, const SceneObject* submit) {
    TypeInto(input, text);
    if (submit != nullptr) {
        Click(*submit);
    } else {
        script_.PressKey(platform::KeyCode::Return).NextFrame();
        script_.ReleaseKey(platform::KeyCode::Return).NextFrame();
    }
}

// Queues all strokes at once, so swatches and the slider are looked up before any of this input
// has played. Returns the number of distinct colours picked: two swatches of the same colour count
// once, and a stroke whose swatch isn't usable is still drawn but adds none.
std::size_t BotScreen::Draw(const SceneObject& canvas, const std::vector<Stroke>& strokes) {
    const platform::RectTransform& rect = platform::RectTransform::Of(const_cast<SceneObject&>(canvas));
    const auto at = [&rect](StrokePoint p) { return UiDriver::ScreenPointAt(rect, {p.x, p.y}); };
    std::set<std::int32_t> colours;
    for (const Stroke& stroke : strokes) {
        // Must come before stroke.front() below, which needs at least one point.
        if (stroke.empty()) continue;
        if (stroke.swatch >= 0)
            if (SceneObject* swatch = FindUsable("QuickSlot" + std::to_string(stroke.swatch))) {
                Click(*swatch);
                if (const auto* button = swatch->GetComponent<PaletteButton>())
                    colours.insert(ColorExt::ToHex(button->Colour()));
            }
        if (stroke.brushSize > 0)
            if (SceneObject* slider = FindUsable("BrushSlider")) {
                // Maps the size linearly onto the slider's width: kMinBrushSize gives 0,
                // kMaxBrushSize gives 1. The cast keeps the division from truncating to whole
                // numbers.
                const float share =
                    static_cast<float>(stroke.brushSize - kMinBrushSize) / (kMaxBrushSize - kMinBrushSize);
                const platform::Vector2 point =
                    UiDriver::ScreenPointAt(platform::RectTransform::Of(*slider), {share, 0.5f});
                script_.MoveMouse(point).NextFrame();
                script_.PressMouse().NextFrame();
                script_.ReleaseMouse().NextFrame();
            }
        script_.MoveMouse(at(stroke.front())).NextFrame();
        script_.PressMouse().NextFrame();
        // A one-point stroke skips this loop and becomes a press and release on the spot.
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const StrokePoint a = stroke[i - 1], b = stroke[i];
            for (int s = 1; s <= kStepsPerSegment; ++s) {
                // Starts at 1 because the pointer is already at a, and ends exactly on b. From x
                // 0.2 to 0.5 the steps are 0.3, 0.4 and 0.5.
                const float t = static_cast<float>(s) / kStepsPerSegment;
                script_.MoveMouse(at({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})).NextFrame();
            }
        }
        script_.ReleaseMouse().NextFrame();
    }
    return colours.size();
}

// A zero or negative count queues nothing.
void BotScreen::Pause(int frames) {
    for (int i = 0; i < std::max(frames, 0); ++i) script_.NextFrame();
}

void BotScreen::PressKey(platform::KeyCode key) {
    script_.PressKey(key).NextFrame();
    script_.ReleaseKey(key).NextFrame();
}

}  // namespace scrivora::bot
