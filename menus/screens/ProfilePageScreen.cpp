// Builds the profile page in code with its referral section.
#include "menus/screens/ProfilePageScreen.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "menus/profile/ReferralRewardPage.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/progress/ComplexProgressBar.h"
#include "ui/progress/ProgressBarEffects.h"

namespace scrivora {

namespace bw = boxwidgets;

namespace {

// The referral section (shown on phones only, by the page): the progress towards the next
// reward, the counts, the button to the referrer entry and that entry over the page.
template <class TextOf>
void BuildReferralSection(PlayerProfilePage& page, platform::SceneObject& root, const TextOf& text,
                          ProfileServices services) {
    // The coordinates are centres with sizes, measured inside this 860-wide section. The bar
    // covers -420 to -120, the progress text -110 to 0, the icon 5 to 45 and the button 120 to
    // 420, so widening one part means moving its neighbours.
    platform::RectTransform& section = bw::Place(root, "ReferralSection", {0, -150}, {860, 64});
    platform::SceneObject& s = section.Object();
    // One size for the back, the fill's height and the full fill width, so the three stay equal.
    constexpr platform::Vector2 kBar{300, 22};
    platform::RectTransform& barRect = bw::Place(s, "RewardProgressBar", {-270, 14}, kBar);
    bw::Panel(barRect.Object(), "Back", {0, 0}, kBar, bw::ButtonColour())->raycastTarget = false;
    // The fill starts with no width at the bar's left edge, x = -150. With the pivot on its own
    // left edge it grows rightwards only; a centred pivot would let it spill out past the back.
    platform::Image* fill = bw::Panel(barRect.Object(), "Fill", {-kBar.x / 2, 0}, {0, kBar.y}, bw::InkColour());
    fill->raycastTarget = false;
    fill->GetRectTransform().SetPivot({0, 0.5f});
    auto* fillSize = barRect.Object().AddComponent<ProgressBarTransformSizeEffect>();
    fillSize->Transform = &fill->GetRectTransform();
    // The effect's range runs from width 0 to the whole 300 at a constant height of 22, so
    // progress changes the width alone.
    fillSize->MinVal = {0, kBar.y};
    fillSize->MaxVal = kBar;
    auto* bar = barRect.Object().AddComponent<ComplexProgressBar>();
    // The size effect must already be on this object with its range set, because the bar gathers
    // its effects here.
    bar->GatherEffects();
    page.RewardProgressBar = bar;
    page.RewardProgressText = bw::Text(s, "RewardProgressText", {-55, 14}, {110, 40}, "", 24);
    platform::Image* icon = bw::Panel(s, "RewardIcon", {25, 14}, {40, 40}, platform::Color{0.95f, 0.75f, 0.15f, 1});
    page.RewardIcon = icon;
    // The widget's counts under the bar; the next rewards are those of two and four players.
    platform::Label* amount = bw::Text(s, "ReferralAmount", {-200, -18}, {440, 28}, "", 18);
    // The widget sits on the label's own object and takes over the services copy made for it by
    // the caller; `services` must not be read after this line.
    auto* widget = amount->Object().AddComponent<ReferralRewardPage>(std::move(services));
    widget->amountText = amount;
    widget->progressBar = bar;
    widget->RewardRequirements = {2, 4};
    page.ReferralRewardPageWidget = widget;
    // The button callbacks hold a handle, not the bare page pointer, and check it on each press,
    // so a press with no page behind the handle does nothing.
    platform::Handle<PlayerProfilePage> owner(&page);
    platform::Button* enter =
        bw::TextButton(s, "ReferrerEnterButton", {270, 0}, {300, 56}, text("UIKey.ProfileEnterReferrer"), [owner] {
            if (auto* p = owner.Get()) p->ShowEnterReferrerPage();
        });
    page.ReferrerEnterButton = &enter->Object();
    page.ReferralSceneObjects.emplace_back(&s);
    // Hidden by default; the page reaches the section through ReferralSceneObjects when it has to
    // show it.
    s.SetActive(false);

    // The referrer entry: over the whole page, closed until its button opens it.
    platform::Image* entry = bw::Panel(root, "ReferrerPage", {0, 0}, {900, 560}, bw::PanelColour());
    // The panel has the page's own 900 x 560 size and is added after the page's other controls,
    // which lets it cover them.
    platform::SceneObject& e = entry->Object();
    bw::Text(e, "Title", {0, 150}, {800, 60}, text("UIKey.ProfileReferrerTitle"), 32);
    page.ReferrerInputField = bw::TextInput(e, "ReferrerInput", {0, 60}, {420, 56});
    page.ReferrerNameSubmitErrorText = bw::Text(e, "ReferrerError", {0, -10}, {800, 40}, "", 22);
    // The error line starts hidden as well as blank, so opening the entry shows no error before a
    // submit.
    page.ReferrerNameSubmitErrorText.Get()->Object().SetActive(false);
    page.ReferrerNameSubmitButton =
        bw::TextButton(e, "ReferrerSubmit", {130, -100}, {220, 60}, text("UIKey.DialogOk"), [owner] {
            if (auto* p = owner.Get()) p->SubmitReferralName();
        });
    bw::TextButton(e, "ReferrerClose", {-130, -100}, {220, 60}, text("UIKey.DialogCancel"), [owner] {
        if (auto* p = owner.Get()) p->HideEnterReferrerPage();
    });
    page.ReferrerPage = &e;
    e.SetActive(false);
    // Comes last because the widget, the bar and the entry's controls must all be assigned to the
    // page first.
    page.AttachReferralWidget();
}

}  // namespace

// The returned pointer refers to a component on the new object under `parent`, so it is valid only
// as long as that object lives.
PlayerProfilePage* BuildProfilePage(platform::SceneObject& parent, ProfileServices services) {
    Localisation* loc = services.loc;
    // Without a localisation the key itself becomes the caption. The pointer is captured by value,
    // so the lookup still works after `services` is moved away.
    auto text = [loc](std::string_view key) { return loc ? loc->GetLoc(key) : std::string(key); };
    platform::Image* panel = bw::Panel(parent, "PlayerProfilePage", {0, 0}, {900, 560}, bw::PanelColour());
    platform::SceneObject& root = panel->Object();
    root.SetActive(false);
    // The page and the referral widget each need the services. This copy has to be taken before
    // the move on the next line empties the original.
    ProfileServices widgetServices = services;
    auto* page = root.AddComponent<PlayerProfilePage>(std::move(services));
    page->CurrentNameRichText = bw::Text(root, "Nickname", {0, 200}, {700, 70}, " ... ", 44);
    page->NameChangeTimerRichText = bw::Text(root, "NameChangeTimer", {0, 135}, {800, 50}, "", 26);
    page->NameChangeButton =
        bw::TextButton(root, "NameChange", {0, 70}, {360, 64}, text("UIKey.ProfileChangeNickname"), {});
    platform::RectTransform& icon = bw::Place(root, "TrustIcon", {-330, -40}, {80, 80});
    icon.Object().AddComponent<platform::Image>()->color = bw::ButtonColour();
    page->TrustScoreIcon = &icon.Object();
    page->TrustExplanation = bw::Text(root, "TrustExplanation", {60, -40}, {640, 120}, "", 22);
    // The container is the label's own object, so hiding it hides just the explanation.
    page->TrustExplanationContainer = &page->TrustExplanation.Get()->Object();
    platform::RectTransform& character = bw::Place(root, "Character", {330, 190}, {120, 120});
    character.Object().AddComponent<platform::Image>()->color = platform::Color{0.9f, 0.8f, 0.5f, 1};
    page->CharacterObject = &character.Object();
    page->LogOutButton = bw::TextButton(root, "LogOut", {0, -220}, {300, 64}, text("UIKey.ProfileLogOut"), {});
    BuildReferralSection(*page, root, text, std::move(widgetServices));
    return page;
}

}  // namespace scrivora
