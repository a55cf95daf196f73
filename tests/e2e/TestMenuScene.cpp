// A plain host-or-join menu for end-to-end tests that drive lobby screens by clicks.
#include "tests/e2e/TestMenuScene.h"

#include <algorithm>
#include <cctype>

#include "app/dialogs/BoxWidgets.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {

// Builds the camera, event system and canvas straight into the given runtime and returns raw
// pointers to the widgets, which hang under the canvas root.
TestMenu BuildTestMenu(platform::Runtime& runtime, TestMenuActions actions) {
    using platform::SceneObject;
    auto* camera = SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>();
    camera->backgroundColor = {0.96f, 0.93f, 0.86f, 1};
    platform::EventSystem* events = platform::EventSystem::Current();
    // A given inputSource gets an event system of its own, so one that is already current keeps
    // its source; a plain input is set on the current one if there is one.
    if (events == nullptr || actions.inputSource != nullptr)
        events = SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    if (actions.input) events->SetInput(actions.input);
    if (actions.inputSource) events->SetInputSource(actions.inputSource);

    SceneObject* root = &MakeScreenCanvas(runtime, "Test menu");
    boxwidgets::Text(*root, "Title", {0, 220}, {1100, 60}, "Scrivora", 56);

    TestMenu menu;
    // Copied out because the click handler runs after the actions parameter is gone.
    auto host = actions.host;
    menu.host = boxwidgets::TextButton(*root, "Host", {0, 40}, {360, 64}, "Host a lobby", [host] {
        if (host) host();
    });
    menu.code = boxwidgets::TextInput(*root, "RoomCode", {-110, -70}, {200, 56});
    auto join = actions.joinByCode;
    // The click handler looks the field up through this handle on each click and does nothing once
    // it yields null.
    platform::Handle<platform::InputField> code(menu.code);
    menu.join = boxwidgets::TextButton(*root, "Join", {110, -70}, {200, 56}, "Join by code", [join, code] {
        const platform::InputField* field = code.Get();
        if (!field || !join) return;
        std::string typed = field->Text();
        // Typed "ab3x" is passed on as "AB3X"; the unsigned char parameter keeps negative char
        // values out of toupper, where they are undefined.
        std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char c) { return std::toupper(c); });
        join(typed);
    });
    return menu;
}

}  // namespace scrivora
