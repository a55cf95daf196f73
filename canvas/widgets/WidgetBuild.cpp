// Small helpers for the widgets drawing builds in code.
#include "canvas/widgets/WidgetBuild.h"

#include <algorithm>

namespace scrivora::widgets {

// Builds UI objects under a given parent and hands back references for further set-up. Box and
// Text both go through Child for the object and its rectangle, then add their component to it;
// Fill sets up a stretched rectangle of its own. ShrinkCaption works on a label that already has
// its font size.
platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                             platform::Vector2 size) {
    platform::SceneObject* object = platform::SceneObject::Create(parent.GetRuntime(), name, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return *object;
}

platform::SceneObject& Fill(platform::SceneObject& parent, const std::string& name) {
    platform::SceneObject* object = platform::SceneObject::Create(parent.GetRuntime(), name, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // makes the child exactly as large as the parent, also after the parent is resized.
    rect.SetSizeDelta({0, 0});
    return *object;
}

platform::Image& Box(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                     platform::Vector2 size, platform::Color color) {
    auto* image = Child(parent, name, position, size).AddComponent<platform::Image>();
    image->color = color;
    return *image;
}

platform::Label& Text(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                      platform::Vector2 size, const std::string& text, float fontSize, platform::Color color) {
    auto* label = Child(parent, name, position, size).AddComponent<platform::Label>();
    label->SetFontSize(fontSize);
    label->color = color;
    label->EditSettings().wrapping = false;
    label->EditSettings().vertical = platform::VerticalAlignment::Middle;
    label->SetText(text);
    return *label;
}

platform::Label& ShrinkCaption(platform::Label& label, float minSize) {
    auto& settings = label.EditSettings();
    settings.fontSizeMax = settings.fontSize;
    // The lower bound never exceeds the upper: size 14 with minSize 8 gives the range 8 to 14,
    // while size 6 gives 6 to 6.
    settings.fontSizeMin = std::min(minSize, settings.fontSize);
    settings.autoSize = true;
    return label;
}

}  // namespace scrivora::widgets
