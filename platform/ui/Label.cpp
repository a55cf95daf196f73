// The label's text and rich-text switch, with cached layout dropped on any change and an event for
// any text change.
#include "platform/ui/Label.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

// Per thread: a client runs its UI on its own thread, so its text-fitting layouts hear
// only its own labels, and two clients never raise one event at once.
Event<Label*>& Label::OnAnyTextChanged() {
    static thread_local Event<Label*> event;
    return event;
}

void Label::Changed() {
    runsValid_ = false;
    layoutValid_ = false;
    preferredWidth_ = preferredHeight_ = -1;
    SetVerticesDirty();
    if (auto* rt = Object().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
    OnAnyTextChanged().Invoke(this);
}

void Label::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Changed();
}

TextLayoutSettings& Label::EditSettings() {
    Changed();
    return settings_;
}

void Label::SetFontAsset(std::string name) {
    if (name == settings_.fontAsset) return;
    settings_.fontAsset = std::move(name);
    Changed();
}

const std::vector<StyledRun>& Label::Runs() const {
    if (!runsValid_) {
        runs_ = RichText::Parse(text_, richText_);
        runsValid_ = true;
    }
    return runs_;
}

const TextLayoutResult& Label::LayoutResult() const {
    const Rect rect = GetRectTransform().GetRect();
    const TextMeasurer& measurer = TextMeasurement::Current();
    if (!layoutValid_ || rect.Size() != layoutSize_ || &measurer != layoutMeasurer_) {
        layout_ = TextLayout::Layout(Runs(), settings_, rect, measurer);
        layoutSize_ = rect.Size();
        layoutMeasurer_ = &measurer;
        layoutValid_ = true;
    }
    return layout_;
}

void Label::ForceMeshUpdate() {
    layoutValid_ = false;
    LayoutResult();
    SetVerticesDirty();
}

Vector2 Label::GetPreferredValues(const std::string& text, float widthLimit) const {
    const auto runs = RichText::Parse(text, richText_);
    const TextMeasurer& m = TextMeasurement::Current();
    return {TextLayout::PreferredWidth(runs, settings_, m),
            TextLayout::PreferredHeight(runs, settings_, widthLimit, m)};
}

float Label::PreferredWidth() const {
    const TextMeasurer& measurer = TextMeasurement::Current();
    if (&measurer != preferredMeasurer_) {
        preferredMeasurer_ = &measurer;
        preferredWidth_ = preferredHeight_ = -1;
    }
    if (preferredWidth_ < 0) preferredWidth_ = TextLayout::PreferredWidth(Runs(), settings_, measurer);
    return preferredWidth_;
}

float Label::PreferredHeight() const {
    const TextMeasurer& measurer = TextMeasurement::Current();
    if (&measurer != preferredMeasurer_) {
        preferredMeasurer_ = &measurer;
        preferredWidth_ = preferredHeight_ = -1;
    }
    const float width = GetRectTransform().GetRect().width;
    if (preferredHeight_ < 0 || width != preferredHeightWidth_) {
        preferredHeight_ = TextLayout::PreferredHeight(Runs(), settings_, width, measurer);
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

std::string Label::FindLinkAt(Vector2 screen, const UiCamera* camera) const {
    Vector2 local;
    if (!GetRectTransform().ScreenPointToLocalPoint(screen, camera, local)) return {};
    return LayoutResult().LinkAt(local, Runs());
}

}  // namespace scrivora::platform
