// Small builders of plain widgets (panel, label, button, input) placed in a box's own pixels from
// its centre.
#include "app/dialogs/BoxWidgets.h"

#include <algorithm>

namespace scrivora::boxwidgets {

using platform::Vector2;

platform::Color PanelColour() { return uistyle::kPalette.panel; }
platform::Color InkColour() { return uistyle::kPalette.ink; }
platform::Color ButtonColour() { return uistyle::kPalette.button; }

// Both anchors sit at the parent's centre, so the size delta is the widget's real size and the
// anchored position is the offset of its centre: {0, 0} centres it, whatever the parent's size.
// The returned rect gives callers the new object, to which they add their components.
platform::RectTransform& Place(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    platform::SceneObject* o = platform::SceneObject::Create(parent.GetRuntime(), name, &parent);
    platform::RectTransform& rt = platform::RectTransform::Of(*o);
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return rt;
}

// With the anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size, so zero keeps the two equal even when the parent is resized.
void Fill(platform::SceneObject& object) {
    platform::RectTransform& rt = platform::RectTransform::Of(object);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

platform::Image* Panel(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                       platform::Color colour) {
    auto* image = Place(parent, name, centre, size).Object().AddComponent<platform::Image>();
    image->color = colour;
    return image;
}

platform::Label* Text(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                      const std::string& text, float fontSize) {
    auto* label = Place(parent, name, centre, size).Object().AddComponent<platform::Label>();
    auto& s = label->EditSettings();
    s.fontSize = fontSize;
    s.horizontal = platform::HorizontalAlignment::Center;
    s.vertical = platform::VerticalAlignment::Middle;
    label->color = InkColour();
    // Labels let the pointer through, so a caption lying over its button doesn't take the click
    // from the button's image.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

platform::Button* TextButton(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                             const std::string& text, std::function<void()> onClick, platform::Label** caption) {
    platform::RectTransform& rt = Place(parent, name, centre, size);
    auto* image = rt.Object().AddComponent<platform::Image>();
    image->color = ButtonColour();
    auto* button = rt.Object().AddComponent<platform::Button>();
    button->targetGraphic = platform::Handle<platform::Graphic>(image);
    // An empty function is not subscribed; a caller can pass none and subscribe to the returned
    // button's onClick later.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    platform::Label* label = Text(rt.Object(), "Text", {0, 0}, size, text, uistyle::kTextSizes.button);
    // Replaces the ink colour that Text has just set.
    label->color = uistyle::kPalette.onButton;
    if (caption) *caption = label;
    return button;
}

void ShrinkToFit(platform::Label& label, float minimum) {
    auto& s = label.EditSettings();
    // The present font size becomes the upper limit, so set it before calling this; the text can
    // shrink but not grow past it.
    s.fontSizeMax = s.fontSize;
    // Keeps the range in order when the label is already smaller than the minimum: size 12 with
    // minimum 16 gives 12 to 12.
    s.fontSizeMin = std::min(minimum, s.fontSize);
    s.autoSize = true;
    s.wrapping = false;
}

platform::InputField* TextInput(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                                bool multiLine) {
    platform::RectTransform& rt = Place(parent, name, centre, size);
    auto* image = rt.Object().AddComponent<platform::Image>();
    image->color = uistyle::kPalette.field;
    auto* field = rt.Object().AddComponent<platform::InputField>();
    field->targetGraphic = platform::Handle<platform::Graphic>(image);
    // The centred label is 20 narrower and 10 lower than the field, leaving margins of 10 at each
    // side and 5 above and below: a 300 by 50 field gets a 280 by 40 label.
    platform::Label* label =
        Text(rt.Object(), "Text", {0, 0}, {size.x - 20, size.y - 10}, "", uistyle::kTextSizes.field);
    auto& s = label->EditSettings();
    s.horizontal = platform::HorizontalAlignment::Left;
    s.vertical = multiLine ? platform::VerticalAlignment::Top : platform::VerticalAlignment::Middle;
    // Typed markup must show as plain characters, not restyle the text.
    label->SetRichText(false);
    field->textComponent = platform::Handle<platform::Label>(label);
    if (multiLine) field->lineType = platform::LineType::MultiLineNewline;
    return field;
}

platform::Image* Cover(platform::SceneObject& parent) {
    platform::SceneObject* o = platform::SceneObject::Create(parent.GetRuntime(), "Cover", &parent);
    Fill(*o);
    auto* image = o->AddComponent<platform::Image>();
    image->color = uistyle::kPalette.cover;
    return image;
}

}  // namespace scrivora::boxwidgets
