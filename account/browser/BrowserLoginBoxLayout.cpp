// The browser-login box templates: the desktop box, and the phone box with larger text and
// buttons for a finger on a small screen.
#include "account/browser/BrowserLoginBox.h"
#include "account/browser/BrowserLoginBox_D.h"
#include "account/browser/BrowserLoginBox_M.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Lays out the browser-login box in code and registers a desktop and a phone template for it with
// the dialog manager. One function template builds both, so they share their parts and differ in
// component class and in the sizes a BoxLook gives. The prompt buttons, the loader and the
// acknowledgement button lie at the same height in parts of their own, because the box shows them
// in turn. The returned function opens the box first and then hands it the provider and the
// account-creation flag.
struct BoxLook {
    Vector2 size;
    float textSize;
    Vector2 button;
    float buttonTextSize = 0;  // 0: the kit's caption size
};

// A button with the look's caption size.
platform::Button* BoxButton(platform::SceneObject& parent, const std::string& name, Vector2 centre, const BoxLook& look,
                            const std::string& text) {
    platform::Label* caption = nullptr;
    platform::Button* button = boxwidgets::TextButton(parent, name, centre, look.button, text, {}, &caption);
    // The desktop look leaves buttonTextSize at 0 and keeps the kit's size; the phone look sets
    // 52.
    if (caption && look.buttonTextSize > 0) caption->SetFontSize(look.buttonTextSize);
    return button;
}

template <class Box>
void BuildBrowserLoginBox(platform::SceneObject& root, BoxManager& m, BrowserLogin& login, const BoxLook& look) {
    using namespace boxwidgets;
    Fill(root);
    Cover(root);
    platform::Image* panel = Panel(root, "Panel", {0, 0}, look.size, PanelColour());
    platform::SceneObject& p = panel->Object();
    auto* b = root.AddComponent<Box>(m, login);
    // Positions count from the panel's centre, so the row ends 24 above the lower edge: on the
    // desktop -210 + 38 + 24 = -148.
    const float buttonsY = -look.size.y / 2 + look.button.y / 2 + 24;
    b->Message = Text(p, "Message", {0, look.button.y / 2 + 20}, {look.size.x - 60, look.size.y - look.button.y - 80},
                      "", look.textSize);
    platform::RectTransform& prompt = Place(p, "PromptUserButtonWrapper", {0, buttonsY}, {look.size.x, look.button.y});
    b->PromptUserButtonWrapper = &prompt.Object();
    // Half a button plus 30 to each side leaves a gap of 60: desktop buttons 300 wide have their
    // centres at -180 and 180.
    const float apart = look.button.x / 2 + 30;
    b->CancelButton =
        BoxButton(prompt.Object(), "CancelButton", {-apart, 0}, look, m.Loc().GetLoc("UIKey.DialogCancel"));
    b->StartButton = BoxButton(prompt.Object(), "StartButton", {apart, 0}, look, "Open browser");
    b->LoaderWrapper =
        &Panel(p, "LoaderWrapper", {0, buttonsY}, {look.button.y - 16, look.button.y - 16}, InkColour())->Object();
    platform::RectTransform& ack = Place(p, "ErrorAckButtonWrapper", {0, buttonsY}, {look.size.x, look.button.y});
    b->ErrorAckButtonWrapper = &ack.Object();
    b->ErrorAckButton = BoxButton(ack.Object(), "ErrorAckButton", {0, 0}, look, m.Loc().GetLoc("UIKey.DialogOk"));
}

}  // namespace

std::function<void(OAuthProvider, bool)> InstallBrowserLoginBox(BoxManager& boxes, BrowserLogin& browserLogin) {
    // The templates are kept and run later, so they hold a handle and look the login up at each
    // build; once it is gone, the root stays empty.
    const platform::Handle<BrowserLogin> login(&browserLogin);
    BoxTemplate desktop = [login](platform::SceneObject& root, BoxManager& m) {
        if (login.Get()) BuildBrowserLoginBox<BrowserLoginBox_D>(root, m, *login.Get(), {{900, 420}, 34, {300, 76}});
    };
    BoxTemplate phone = [login](platform::SceneObject& root, BoxManager& m) {
        if (login.Get())
            BuildBrowserLoginBox<BrowserLoginBox_M>(root, m, *login.Get(), {{1700, 860}, 64, {620, 160}, 52});
    };
    boxes.SetTemplate(BoxKind::BrowserLogin, {desktop, phone, {}});
    BoxManager* manager = &boxes;
    return [manager](OAuthProvider provider, bool allowAccountCreation) {
        platform::SceneObject* root = manager->ShowBrowserLoginBox();
        // A root without the component, as when the login is gone, ends the call quietly.
        if (auto* b = root ? root->GetComponent<BrowserLoginBox>() : nullptr) b->Show(provider, allowAccountCreation);
    };
}

}  // namespace scrivora
