// Builds a chat sign-in panel's visible parts in code.
#include "streaming/StreamingPromptView.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::Vector2;

// Creates the parts on the panel's own object and stores pointers to those the panel drives later:
// the name label, the toggle and the four buttons. Texts and the toggle fill the left column,
// buttons the right. No clicks are wired here; the panel's OnStarted does that and skips null
// pointers, so the parts must be built before it runs.
constexpr Color kFrame{0.95f, 0.92f, 0.85f, 1};
constexpr Color kBox{0.88f, 0.85f, 0.76f, 1};
constexpr Color kCheck{0.20f, 0.55f, 0.35f, 1};
constexpr Vector2 kButtonSize{210, 44};

// The position is the centre of the text's box: x -110 with width 250 spans -235 to 15, clear of
// the buttons, which start at 135 - 105 = 30.
platform::Label* LeftText(platform::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                          const std::string& text, float fontSize) {
    auto* label = boxwidgets::Text(parent, name, centre, size, text, fontSize);
    label->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    return label;
}

platform::Button* PanelButton(platform::SceneObject& parent, const std::string& name, Vector2 centre,
                              const std::string& text) {
    platform::Label* caption = nullptr;
    auto* button = boxwidgets::TextButton(parent, name, centre, kButtonSize, text, {}, &caption);
    if (caption != nullptr) caption->EditSettings().fontSize = 20;
    return button;
}

}  // namespace

void BuildStreamingPromptParts(StreamingPrompt& panel, const std::string& platformName,
                               const std::function<std::string(const std::string& key)>& uiText) {
    platform::SceneObject& object = panel.Object();
    // Without a text source the key itself is shown, such as "StreamSignIn".
    const auto text = [&uiText](const char* key) { return uiText ? uiText(key) : std::string(key); };
    boxwidgets::Panel(object, "Frame", {0, 0}, {500, 160}, kFrame)->raycastTarget = false;
    LeftText(object, "Platform", {-110, 50}, {250, 34}, platformName, 24);
    // The same placeholder ShowCachedName uses for a blank name.
    panel.NameText = LeftText(object, "Name", {-110, 12}, {250, 30}, " - ", 20);

    auto& saveRow = boxwidgets::Place(object, "SaveLogin", {-225, -45}, {32, 32});
    auto* box = saveRow.Object().AddComponent<platform::Image>();
    box->color = kBox;
    auto* check = boxwidgets::Panel(saveRow.Object(), "Check", {0, 0}, {20, 20}, kCheck);
    // Lets the pointer through to the box beneath, which belongs to the toggle's own object.
    check->raycastTarget = false;
    auto* toggle = saveRow.Object().AddComponent<platform::Toggle>();
    toggle->graphic = check;
    panel.SaveLoginToggle = toggle;
    LeftText(object, "SaveLoginLabel", {-80, -45}, {250, 30}, text("StreamRememberLogin"), 20);

    // Login and logout share one place, as do connect and disconnect below; RefreshButtons shows
    // one of each pair.
    panel.ButtonLogin = PanelButton(object, "ButtonLogin", {135, 38}, text("StreamSignIn"));
    panel.ButtonLogout = PanelButton(object, "ButtonLogout", {135, 38}, text("ProfileLogOut"));
    panel.ButtonConnect = PanelButton(object, "ButtonConnect", {135, -30}, text("StreamConnectChat"));
    panel.ButtonDisconnect = PanelButton(object, "ButtonDisconnect", {135, -30}, text("StreamDisconnectChat"));
}

}  // namespace scrivora
