// Lays out the support-a-creator panel and the coupon form from plain dialog widgets.
#include "cosmetics/codes/CodePanels.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"

namespace scrivora {

namespace bw = boxwidgets;

// Builds the panel inactive, adds its component, fills in the labels and button the component
// refers to, and activates it last. The texts are looked up once here, so the panel doesn't follow
// a later change of language.
CreatorSupport* BuildCreatorSupportPanel(platform::SceneObject& parent, platform::KeyValueStore& preferences,
                                         CreatorSupportServices services, CreatorSupportSettings settings,
                                         const Localisation& loc) {
    platform::Image* frame = bw::Panel(parent, "CreatorSupport", {0, 0}, {620, 300}, bw::PanelColour());
    platform::SceneObject& root = frame->Object();
    root.SetActive(false);  // enabled once its parts are wired
    auto* panel = root.AddComponent<CreatorSupport>(preferences, std::move(services), std::move(settings));
    panel->NotConfiguredMessage = loc.GetLoc("UIKey.CreatorCodesNotConfigured");
    bw::Text(root, "Title", {0, 105}, {580, 50}, loc.GetLoc("UIKey.SupportACreator"), 36);
    // Starts empty, as does the label below: the panel component gets both pointers and supplies
    // their text.
    panel->SupportedCreatorLabel = bw::Text(root, "SupportedCreator", {0, 40}, {580, 50}, "", 32);
    panel->NotConfiguredLabel = bw::Text(root, "NotConfigured", {0, -15}, {580, 40}, "", 26);
    // The handler keeps a plain pointer to the panel component, which sits on the object this
    // button is created under.
    panel->EntryButton = bw::TextButton(root, "EnterCode", {-150, -95}, {260, 70}, loc.GetLoc("UIKey.EnterCreatorCode"),
                                        [panel] { panel->EnterCreatorCode(); });
    bw::TextButton(root, "Apply", {150, -95}, {260, 70}, loc.GetLoc("UIKey.BecomeACreator"),
                   [panel] { panel->OpenLink(); });
    // Must stay after the assignments above, or the component would be enabled while its label and
    // button pointers are still unset.
    root.SetActive(true);
    return panel;
}

// Unlike the creator panel this form is not switched off while it is wired: ClaimCode has no
// enable handler of its own and uses its widgets only once a code is redeemed.
ClaimCode* BuildClaimCodeForm(platform::SceneObject& parent, ClaimCodeServices services, std::string url,
                              const Localisation& loc, std::function<void()> onCancel) {
    platform::Image* frame = bw::Panel(parent, "ClaimCode", {0, 0}, {620, 300}, bw::PanelColour());
    platform::SceneObject& root = frame->Object();
    auto* form = root.AddComponent<ClaimCode>(std::move(services), std::move(url));
    bw::Text(root, "Title", {0, 105}, {580, 50}, loc.GetLoc("UIKey.RedeemCouponTitle"), 36);
    form->couponCode = bw::TextInput(root, "CouponCode", {0, 40}, {520, 64});
    form->statusText = bw::Text(root, "Status", {0, -25}, {580, 40}, "", 28);
    // Hidden until the first result; ShowStatus activates it.
    form->statusText->Object().SetActive(false);
    form->redeemBtn = bw::TextButton(root, "Redeem", {-140, -100}, {240, 70}, loc.GetLoc("UIKey.RedeemCoupon"),
                                     [form] { form->RedeemCoupon(); });
    // The form doesn't close itself. Cancel only calls `onCancel`, of which the handler keeps its
    // own copy, and does nothing if that is empty.
    form->cancelBtn =
        bw::TextButton(root, "Cancel", {140, -100}, {240, 70}, loc.GetLoc("UIKey.DialogCancel"), [onCancel] {
            if (onCancel) onCancel();
        });
    return form;
}

}  // namespace scrivora
