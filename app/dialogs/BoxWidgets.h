#pragma once
// Plain platform widgets the default templates are built from: a panel, a label, a button
// with a caption, a text input. Positions are in the box's own pixels from its centre.
#include <functional>
#include <string>

#include "app/dialogs/UiStyle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::boxwidgets {

platform::Color PanelColour();
platform::Color InkColour();
platform::Color ButtonColour();

// A centred child of `parent`, `size` large, its centre at `centre`.
platform::RectTransform& Place(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                               platform::Vector2 size);
// Makes `object` fill its parent.
void Fill(platform::SceneObject& object);
platform::Image* Panel(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                       platform::Vector2 size, platform::Color colour);
platform::Label* Text(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                      platform::Vector2 size, const std::string& text, float fontSize = uistyle::kTextSizes.body);
// A button with a caption label; `caption` (when asked) receives the label.
platform::Button* TextButton(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                             platform::Vector2 size, const std::string& text, std::function<void()> onClick,
                             platform::Label** caption = nullptr);
// Lets `label` shrink (down to `minimum`) from its font size until its text fits its rect.
void ShrinkToFit(platform::Label& label, float minimum = uistyle::kTextSizes.smallest);
platform::InputField* TextInput(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                platform::Vector2 size, bool multiLine = false);
// A full-screen dim cover behind a box that takes the pointer.
platform::Image* Cover(platform::SceneObject& parent);

}  // namespace scrivora::boxwidgets
