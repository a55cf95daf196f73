// Scene-object and text-input helpers: children as a list, copies of a template, selected text
// counted in code points, overflow checks.
#include "core/scene/UiObjectExtensions.h"

#include <algorithm>
#include <cstdlib>

#include "core/log/LogHandler.h"
#include "core/MiscFunctions.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiUtf.h"

namespace scrivora {

std::vector<platform::SceneObject*> SceneObjectExtension::GetAllChildren(const platform::SceneObject& object) {
    return object.Children();
}

std::vector<platform::SceneObject*> SceneObjectExtension::Instantiate(int num, const platform::ObjectTemplate& proto,
                                                                      platform::SceneObject* parent) {
    std::vector<platform::SceneObject*> made;
    for (int i = 0; i < num; ++i) made.push_back(platform::SceneObject::Instantiate(proto, parent));
    return made;
}

bool RichTextInputExtensions::IsActiveAndSelected(const platform::InputField* input) {
    // The null test must come first, as callers pass the result of a component lookup directly.
    if (input == nullptr || !input->IsActiveAndEnabled() || !input->IsInteractable()) return false;
    const platform::EventSystem* events = platform::EventSystem::Current();
    // Compares object identity: a selected parent or child of the input does not count.
    return events != nullptr && events->CurrentSelectedGameObject() == &input->Object();
}

std::string RichTextInputExtensions::GetSelectedText(const platform::InputField& input) {
    // The carets count code points; so does the slice taken here.
    const std::u32string text = platform::DecodeUtf8(input.Text());
    // Length in code points, not bytes: a text of one ASCII letter and one four-byte emoji has
    // length 2, though it takes 5 bytes.
    const int n = static_cast<int>(text.size());
    const int anchor = input.SelectionAnchorPosition();
    const int focus = input.SelectionFocusPosition();
    // A caret equal to n is valid, as it stands behind the last character.
    if (anchor >= 0 && anchor <= n && focus >= 0 && focus <= n) {
        // The focus can lie before the anchor when the selection was made backwards. Anchor 5 and
        // focus 2 give start 2 and length 3; equal carets give an empty string.
        const int from = std::min(anchor, focus);
        return platform::EncodeUtf8(std::u32string_view(text).substr(
            static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(anchor - focus))));
    }
    EngineLog::Log(LogLevel::Warning,
                   "Trying to get selected text but one of the caret points is longer than the text! Start Caret: " +
                       std::to_string(focus) + " End Caret: " + std::to_string(anchor) +
                       " Text Length: " + std::to_string(n) + " Text: " + input.Text());
    // Callers cannot tell this fallback from a selection of the whole text; only the log shows it.
    return input.Text();
}

bool RichTextInputExtensions::CheckOverflow(const platform::Label& text, bool vertical, bool horizontal) {
    const platform::Vector2 box = text.GetRectTransform().SizeDelta();
    // Strictly greater, so text that fills the box exactly still fits. With both flags false the
    // answer is false.
    return (horizontal && text.PreferredWidth() > box.x) || (vertical && text.PreferredHeight() > box.y);
}

bool MiscFunctions::AnyInputFieldSelected() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    if (events == nullptr) return false;
    platform::SceneObject* selected = events->CurrentSelectedGameObject();
    if (selected == nullptr) return false;
    // The selected object need not be a text input. The lookup then yields null, which the callee
    // answers with false; it also rules out inputs that are disabled or not interactable.
    return RichTextInputExtensions::IsActiveAndSelected(selected->GetComponent<platform::InputField>());
}

}  // namespace scrivora
