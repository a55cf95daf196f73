#pragma once
// Small queries and helpers on scene objects, vectors, text inputs and events: children
// as a list, several copies of a template, component-wise vector arithmetic, whether the
// player is typing in an input, the selected text, text overflow, listener counts.
// Main thread only.
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class SceneObjectExtension {
public:
    // The direct children, in sibling order.
    static std::vector<platform::SceneObject*> GetAllChildren(const platform::SceneObject& object);
    // `num` copies of the template under `parent`, in creation order; none for num <= 0.
    static std::vector<platform::SceneObject*> Instantiate(int num, const platform::ObjectTemplate& proto,
                                                           platform::SceneObject* parent);
};

class Vector3Extensions {
public:
    static platform::Vector3 DivideBy(platform::Vector3 v1, platform::Vector3 v2) {
        return {v1.x / v2.x, v1.y / v2.y, v1.z / v2.z};
    }
    static platform::Vector3 MultiplyWith(platform::Vector3 a, platform::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

class RichTextInputExtensions {
public:
    // Exists, active and enabled, interactable, and the event system's selected object.
    static bool IsActiveAndSelected(const platform::InputField* input);
    // The text between the selection carets; the whole text (with a warning) when a caret
    // lies outside the text.
    static std::string GetSelectedText(const platform::InputField& input);
    // Whether the text's preferred size exceeds its rectangle on the axes asked for.
    static bool CheckOverflow(const platform::Label& text, bool vertical, bool horizontal);
};

class EventExtensions {
public:
    template <typename... Args>
    static int GetListenerNumber(const platform::Event<Args...>& uiEvent) {
        return static_cast<int>(uiEvent.Count());
    }
};

}  // namespace scrivora
