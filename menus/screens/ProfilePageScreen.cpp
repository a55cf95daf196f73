#include "menus/screens/ProfilePageScreen.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "platform/ui/Image.h"

namespace scrivora {

namespace bw = boxwidgets;

PlayerProfilePage* BuildProfilePage(platform::SceneObject& parent, ProfileServices services) {
    Localisation* loc = services.loc;
    auto text = [loc](std::string_view key) { return loc ? loc->GetLoc(key) : std::string(key); };
    platform::Image* panel = bw::Panel(parent, "PlayerProfilePage", {0, 0}, {900, 560}, bw::PanelColour());
    platform::SceneObject& root = panel->Object();
    root.SetActive(false);
    auto* page = root.AddComponent<PlayerProfilePage>(std::move(services));
    page->CurrentNameRichText = bw::Text(root, "Nickname", {0, 200}, {700, 70}, " ... ", 44);
    page->NameChangeTimerRichText = bw::Text(root, "NameChangeTimer", {0, 135}, {800, 50}, "", 26);
    page->NameChangeButton =
        bw::TextButton(root, "NameChange", {0, 70}, {360, 64}, text("UIKey.ProfileChangeNickname"), {});
    platform::RectTransform& icon = bw::Place(root, "TrustIcon", {-330, -40}, {80, 80});
    icon.Object().AddComponent<platform::Image>()->color = bw::ButtonColour();
    page->TrustScoreIcon = &icon.Object();
    page->TrustExplanation = bw::Text(root, "TrustExplanation", {60, -40}, {640, 120}, "", 22);
    page->TrustExplanationContainer = &page->TrustExplanation.Get()->Object();
    platform::RectTransform& character = bw::Place(root, "Character", {330, 190}, {120, 120});
    character.Object().AddComponent<platform::Image>()->color = platform::Color{0.9f, 0.8f, 0.5f, 1};
    page->CharacterObject = &character.Object();
    page->LogOutButton = bw::TextButton(root, "LogOut", {0, -220}, {300, 64}, text("UIKey.ProfileLogOut"), {});
    return page;
}

}  // namespace scrivora
