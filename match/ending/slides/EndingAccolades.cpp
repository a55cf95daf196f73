// The accolade slides: business cards and drawings on desktop, pages on phones.
#include "match/ending/slides/EndingAccolades.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace scrivora {

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

namespace {

// Builds the slides and runs them in two forms behind one base class. On desktop, SetUpAccolades
// fills a column of cards and pictures, Relayout stacks it, and StartScrolling either leaves a
// short column still or lets OnUpdate move it round in a loop. On phones, the manager keeps the
// page order and passes one entry at a time to a single display, which rebuilds its picture strip.
// BuildAccolades wires the handles, so it has to run before SetUpAccolades, and that before
// StartScrolling.
constexpr Vector2 kCardSize{520, 150};
constexpr Vector2 kPictureSize{340, 260};
// Equals the height of the ScrollView built below; OnUpdate uses it to bring the column back in
// just under the view, so the two must change together.
constexpr float kViewHeight = 720;

// For these two the accolade's value is an account id, which TitleAndDesc replaces by a name
// before the text is made.
bool NamesAnAccount(AccoladeEnum accolade) {
    return accolade == AccoladeEnum::VoteCurate_SomeonesFavouriteDrawer_TotalGame ||
           accolade == AccoladeEnum::VoteCurate_EveryonesFavouriteDrawer_TotalGame;
}

// A drawing's frame: the picture the hook builds, or the word on a card.
SceneObject& MakePicture(SceneObject& parent, const std::string& name, Vector2 size, const EndingDrawing& drawing,
                         const std::string& nick, const EndingHooks& hooks) {
    auto* frame = Panel(parent, name, {0, 0}, size, Color{1, 1, 1, 1});
    frame->raycastTarget = false;
    if (hooks.buildPicture) {
        hooks.buildPicture(frame->Object(), drawing);
    } else {
        Text(frame->Object(), "Word", {0, 0}, {size.x - 20, 60}, drawing.word, 26);
    }
    // The phone page passes no nick because it shows the name once above the strip. In a 260 high
    // frame the label sits at -130 + 18 = -112.
    if (!nick.empty()) Text(frame->Object(), "By", {0, -size.y / 2 + 18}, {size.x - 20, 26}, nick, 16);
    return frame->Object();
}

}  // namespace

void EndingBusinessCard::Configure(const std::string& nick, const std::string& title, const std::string& description) {
    if (auto* label = PlayerNickRichText.Get()) label->SetText(nick);
    if (auto* label = PlayerAddtlText.Get()) label->SetText(StringExtensions::Bold(title) + "\n" + description);
}

void EndingBusinessCard::SetIsRaycastTarget(bool on) {
    if (auto* back = CardBG.Get()) back->raycastTarget = on;
}

std::pair<std::string, std::string> EndingAccoladeManager_Abstract::TitleAndDesc(const EndingPlayerInfo& entry,
                                                                                 const std::string& nick) const {
    if (entry.AccoladeID == AccoladeEnum::None || !hooks_.accoladeTexts) return {};
    AccoladeMessages::AwardedAccolade accolade;
    accolade.Accolade = entry.AccoladeID;
    if (entry.AccoladeVals) {
        // A copy, because the id in it may be replaced by a name below and the entry has to keep
        // the id.
        accolade.AccoladeSmartVals = std::make_shared<AccoladeMessages::AwardedAccoladeValues>(*entry.AccoladeVals);
        if (NamesAnAccount(entry.AccoladeID)) {
            // id refers to the string that is overwritten at the end, so the name is put together
            // in shown first. Without displayNameOfId, an id that findPlayer does not know is
            // shown as it is.
            const std::string& id = accolade.AccoladeSmartVals->Value;
            std::string shown = id;
            if (hooks_.displayNameOfId) {
                shown = hooks_.displayNameOfId(id);
            } else if (auto player = hooks_.findPlayer ? hooks_.findPlayer(id) : std::nullopt) {
                shown = player->nick;
            }
            accolade.AccoladeSmartVals->Value = shown;
        }
    }
    return hooks_.accoladeTexts(accolade, nick);
}

// ---- desktop

void EndingAccoladeManager::SetUpAccolades(const std::vector<EndingPlayerInfo>& infos) {
    const int perPlayer = PicturesPerPlayer(infos.size());
    const auto find = [this](const std::string& id) -> std::optional<SlidePlayer> {
        auto player = hooks_.findPlayer ? hooks_.findPlayer(id) : std::nullopt;
        if (!player) return std::nullopt;
        return SlidePlayer{player->nick, player->playerIndex, player->isLocal, player->characterId};
    };
    for (const DesktopSlideEntry& slide : PlanDesktopSlides(infos, find)) {
        const EndingPlayerInfo& entry = infos[slide.entry];
        if (slide.card) {
            const auto [title, description] = TitleAndDesc(entry, slide.player.nick);
            cards_.push_back(
                AddBusinessCard(slide.cardName, slide.player.nick, slide.player.character, title, description));
        }
        std::vector<EndingDrawing> drawings =
            hooks_.startDrawings ? hooks_.startDrawings(slide.player.playerIndex) : std::vector<EndingDrawing>{};
        if (drawings.size() > static_cast<std::size_t>(perPlayer)) drawings.resize(static_cast<std::size_t>(perPlayer));
        for (const auto& drawing : drawings) SpawnDrawing(slide.player.nick, drawing, slide.player.isLocal);
    }
    Relayout();
}

// Needs ContentContainer to be set. Positions count from the card's centre: the character sits at
// -260 + 75 = -185. The labels start empty, and Configure fills them once rich text is on for the
// accolade.
EndingBusinessCard EndingAccoladeManager::AddBusinessCard(const std::string& name, const std::string& nick,
                                                          const std::string& character, const std::string& title,
                                                          const std::string& description) {
    EndingBusinessCard card;
    auto* back = Panel(ContentContainer->Object(), name, {0, 0}, kCardSize, Color{0.99f, 0.97f, 0.91f, 1});
    card.Root = &back->Object();
    card.CardBG = back;
    auto& head = Place(back->Object(), "Character", {-kCardSize.x / 2 + 75, 0}, {110, 110});
    hooks_.showCharacter(head.Object(), character, false);
    card.PlayerNickRichText = Text(back->Object(), "Nick", {70, 45}, {360, 36}, "", 26);
    card.PlayerAddtlText = Text(back->Object(), "Accolade", {70, -20}, {360, 90}, "", 18);
    card.PlayerAddtlText->SetRichText(true);
    card.Configure(nick, title, description);
    return card;
}

// The name takes the count before the new entry is added, so frames run Picture0, Picture1 and so
// on across all players.
void EndingAccoladeManager::SpawnDrawing(const std::string& nick, const EndingDrawing& drawing, bool isLocal) {
    SceneObject& frame = MakePicture(ContentContainer->Object(), "Picture" + std::to_string(drawings_.size()),
                                     kPictureSize, drawing, nick, hooks_);
    if (isLocal) frame.AddTag("OwnDrawing");
    drawings_.emplace_back(&frame, drawing);
}

std::size_t EndingAccoladeManager::ContentItems() const { return cards_.size() + drawings_.size(); }

// Has to run again after paddingTop_, spacing_ or the children change. With padding 20 and spacing
// 10, a card of 150 is centred at -95 and a picture of 260 below it at -310; contentHeight_
// becomes 450, the gap after the last child included.
void EndingAccoladeManager::Relayout() {
    // Children in creation order (a card, then its pictures), from the top down.
    float cursor = -paddingTop_;
    SceneObject& content = ContentContainer->Object();
    for (SceneObject* child : content.Children()) {
        auto& rect = platform::RectTransform::Of(*child);
        const float h = rect.SizeDelta().y;
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetAnchoredPosition({0, cursor - h / 2});
        cursor -= h + spacing_;
    }
    contentHeight_ = -cursor;
}

void EndingAccoladeManager::StartScrolling() {
    const std::size_t items = ContentItems();
    // Cards and pictures count alike: one card with two pictures stays still, one with three
    // scrolls.
    if (items < 4) {
        still_ = true;
        scrolling_ = false;
        for (auto& card : cards_) card.SetIsRaycastTarget(false);
        draggable_ = false;
        if (auto layout = StillLayoutFor(static_cast<int>(items))) {
            paddingTop_ = layout->paddingTop;
            if (layout->spacing) spacing_ = *layout->spacing;
        }
        Relayout();
        ContentContainer->SetAnchoredPosition({0, 0});
        return;
    }
    Relayout();
    ContentContainer->SetAnchoredPosition(ScrollStartOffset);
    scrolling_ = true;
    // Seconds the larger part of the start offset takes at ScrollSpeed: 600 units at speed 60 give
    // 10 s. Zero speed gives 0 instead of a division by zero.
    untilRecycling_ =
        ScrollSpeed > 0 ? std::max(std::abs(ScrollStartOffset.x), std::abs(ScrollStartOffset.y)) / ScrollSpeed : 0;
    for (auto& card : cards_) card.SetIsRaycastTarget(true);
    draggable_ = true;
}

// y grows as the column rises and equals the distance its top has passed the view's top. With a
// height of 1500, a y of 1504 becomes 1504 - 2220 = -716, so the top reappears at the view's lower
// edge; subtracting rather than setting -720 keeps the 4 units of overshoot.
void EndingAccoladeManager::OnUpdate() {
    if (!scrolling_ || ContentContainer.Get() == nullptr) return;
    const double dt = GetRuntime().DeltaTime();
    Vector2 at = ContentContainer->AnchoredPosition();
    at.y += ScrollSpeed * static_cast<float>(dt);
    // The first seconds only bring the column in; wrapping is held back until that time is used
    // up, and recycling_ then stays on.
    if (!recycling_) {
        untilRecycling_ -= dt;
        if (untilRecycling_ <= 0) recycling_ = true;
    }
    // Once the whole column has passed the top, it comes in again from the bottom.
    if (recycling_ && at.y > contentHeight_) at.y -= contentHeight_ + kViewHeight;
    ContentContainer->SetAnchoredPosition(at);
}

// ---- phone page

void EndingAccoladeDisplay_M::Display(const EndingPlayerInfo& entry, const std::string& title,
                                      const std::string& description) {
    // The one display serves every page, so the last page's frames go first, and at once, so that
    // they do not stand beside the new ones in ImageHost.
    for (auto& picture : pictures_)
        if (picture.Get()) SceneObject::DestroyImmediate(picture.Get());
    pictures_.clear();
    // Cleared up front because an unknown player or an entry without an accolade writes nothing
    // further down, and the previous page's text would stay.
    if (auto* l = Nick.Get()) l->SetText("");
    if (auto* l = AccoladeTitle.Get()) l->SetText("");
    if (auto* l = AccoladeDesc.Get()) l->SetText("");
    auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt;
    if (player) {
        const auto drawings =
            hooks_.allDrawings ? hooks_.allDrawings(player->playerIndex) : std::vector<EndingDrawing>{};
        for (const auto& drawing : drawings) {
            SceneObject& frame = MakePicture(ImageHost->Object(), "Picture" + std::to_string(pictures_.size()),
                                             {PictureWidth, 220}, drawing, {}, hooks_);
            pictures_.push_back(&frame);
        }
        Nick->SetText(player->nick);
        if (auto* area = CharacterArea.Get()) {
            hooks_.showCharacter(*area, player->characterId, false);
        }
    }
    if (entry.AccoladeID != AccoladeEnum::None) {
        AccoladeTitle->SetText(title);
        AccoladeDesc->SetText(description);
    }
    // The strip: pictures side by side, centred on the current one.
    strip_.SetUp(static_cast<int>(pictures_.size()), PictureWidth, PictureSpacing);
    // Left edge of the host measured from its middle. With a host 1000 wide, pictures 340 and
    // spacing 20, the first centre is -500 + 170 = -330 and the second 30.
    const float left = -strip_.HostWidth() / 2;
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        platform::RectTransform::Of(*pictures_[i])
            .SetAnchoredPosition(
                {left + PictureWidth / 2 + static_cast<float>(i) * (PictureWidth + PictureSpacing), 0});
    ImageHost->SetSizeDelta({strip_.HostWidth(), 220});
    ImageHost->SetAnchoredPosition({strip_.X(), ImageHost->AnchoredPosition().y});
    CheckButtons();
}

// ImageHost is not moved here; OnUpdate does that while the strip is sliding. A refused step makes
// no sound, yet the arrows are refreshed either way.
void EndingAccoladeDisplay_M::Next() {
    if (strip_.Next()) hooks_.playNavigateSound(true);
    CheckButtons();
}

void EndingAccoladeDisplay_M::Prev() {
    if (strip_.Prev()) hooks_.playNavigateSound(false);
    CheckButtons();
}

void EndingAccoladeDisplay_M::CheckButtons() {
    if (auto* b = PrevButton.Get()) b->Object().SetActive(strip_.PrevArrowShown());
    if (auto* b = NextButton.Get()) b->Object().SetActive(strip_.NextArrowShown());
}

void EndingAccoladeDisplay_M::OnUpdate() {
    if (!strip_.Sliding() || ImageHost.Get() == nullptr) return;
    strip_.Step(static_cast<float>(GetRuntime().DeltaTime()));
    ImageHost->SetAnchoredPosition({strip_.X(), ImageHost->AnchoredPosition().y});
}

// ---- phone pages

void EndingAccoladeManager_M::SetUpAccolades(const std::vector<EndingPlayerInfo>& infos) {
    // infos_ is a copy in page order, so indexes from here on are page numbers from 0, not
    // positions in the caller's list.
    infos_.clear();
    for (std::size_t i : PlanPhonePages(infos)) infos_.push_back(infos[i]);
    // Before OnSelectionChange, which reads solo_ and would otherwise set the page buttons.
    if (infos_.size() == 1) SetSolo();
    // Zero or one entry makes the first page the last one too; with none, OnSelectionChange
    // disables both buttons and stops before the display.
    OnSelectionChange(0, infos_.size() < 2);
}

void EndingAccoladeManager_M::SetSolo() {
    solo_ = true;
    if (auto* o = NormalBG.Get()) o->SetActive(false);
    if (auto* o = SoloBG.Get()) o->SetActive(true);
    if (auto* o = PageDisplay.Get()) o->SetActive(false);
    if (auto* b = PrevButton.Get()) b->Object().SetActive(false);
    if (auto* b = NextButton.Get()) b->Object().SetActive(false);
    if (auto* d = Displayer.Get()) d->SetSolo();
}

void EndingAccoladeManager_M::OnSelectionChange(std::size_t idx, bool last) {
    current_ = idx;
    if (!solo_) {
        if (auto* b = PrevButton.Get()) b->SetInteractable(idx != 0);
        if (auto* b = NextButton.Get()) b->SetInteractable(!last);
    }
    if (idx >= infos_.size() || Displayer.Get() == nullptr) return;
    const EndingPlayerInfo& entry = infos_[idx];
    auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt;
    const auto [title, description] = TitleAndDesc(entry, player ? player->nick : std::string());
    Displayer->Display(entry, title, description);
    if (auto* label = PageDisplay.Get() ? PageDisplay->GetComponent<platform::Label>() : nullptr)
        label->SetText(std::to_string(idx + 1) + " / " + std::to_string(infos_.size()));
}

void EndingAccoladeManager_M::Next() {
    // Adding on the left avoids size() - 1, which would wrap round to a huge number for an empty
    // list.
    if (current_ + 1 >= infos_.size()) return;
    hooks_.playNavigateSound(true);
    // Last if nothing follows the page being opened: with three pages, going from index 1 to 2
    // gives 1 + 2 >= 3.
    OnSelectionChange(current_ + 1, current_ + 2 >= infos_.size());
}

void EndingAccoladeManager_M::Previous() {
    // current_ is unsigned, so stepping back from 0 would wrap. A page reached by going back has
    // one after it, hence the false below.
    if (current_ == 0) return;
    hooks_.playNavigateSound(false);
    OnSelectionChange(current_ - 1, false);
}

// ---- building

EndingAccoladeManager_Abstract& BuildAccolades(SceneObject& parent, EndingHooks& hooks) {
    auto& root = Place(parent, "Accolades", {0, 0}, {1280, 720});
    SceneObject& o = root.Object();
    if (!hooks.isMobile) {
        auto* manager = o.AddComponent<EndingAccoladeManager>(hooks);
        auto* view = Panel(o, "ScrollView", {300, 0}, {600, 720}, Color{0.18f, 0.16f, 0.27f, 1});
        view->raycastTarget = false;
        view->Object().AddComponent<platform::RectMask>();
        auto& content = Place(view->Object(), "Content", {0, 0}, {600, 720});
        // Anchored and pivoted at the top middle, so y = 0 puts the column's top at the view's
        // top; StartScrolling and OnUpdate count from there.
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        content.SetPivot({0.5f, 1});
        content.SetAnchoredPosition({0, 0});
        manager->ContentContainer = &content;
        return *manager;
    }
    auto* manager = o.AddComponent<EndingAccoladeManager_M>(hooks);
    manager->NormalBG = &Panel(o, "NormalBG", {0, 0}, {1100, 560}, Color{0.99f, 0.97f, 0.91f, 1})->Object();
    manager->SoloBG = &Panel(o, "SoloBG", {0, 0}, {1200, 600}, Color{0.99f, 0.97f, 0.91f, 1})->Object();
    manager->SoloBG->SetActive(false);
    auto* pager = Text(o, "PageDisplay", {0, -300}, {200, 36}, "", 22);
    manager->PageDisplay = &pager->Object();
    manager->PrevButton =
        boxwidgets::TextButton(o, "Ending.PrevPage", {-590, 0}, {70, 70}, "<", [manager] { manager->Previous(); });
    manager->NextButton =
        boxwidgets::TextButton(o, "Ending.NextPage", {590, 0}, {70, 70}, ">", [manager] { manager->Next(); });
    auto& page = Place(o, "Page", {0, 0}, {1000, 540});
    auto* display = page.Object().AddComponent<EndingAccoladeDisplay_M>(hooks);
    manager->Displayer = display;
    auto& character = Place(page.Object(), "Character", {-380, 160}, {120, 120});
    character.Object().AddComponent<platform::Image>()->raycastTarget = false;
    display->CharacterArea = &character.Object();
    display->Nick = Text(page.Object(), "Nick", {0, 220}, {500, 40}, "", 30);
    display->AccoladeTitle = Text(page.Object(), "AccoladeTitle", {0, 175}, {700, 36}, "", 26);
    display->AccoladeDesc = Text(page.Object(), "AccoladeDesc", {0, 130}, {800, 50}, "", 20);
    // Fully transparent: it is there for its mask, which limits the picture row to 960 units.
    auto* strip = Panel(page.Object(), "Strip", {0, -80}, {960, 240}, Color{0, 0, 0, 0});
    strip->raycastTarget = false;
    strip->Object().AddComponent<platform::RectMask>();
    // Width 0 for now; Display sets it to the strip's width on each page.
    auto& host = Place(strip->Object(), "ImageHost", {0, 0}, {0, 220});
    display->ImageHost = &host;
    display->PrevButton = boxwidgets::TextButton(page.Object(), "Ending.PrevPicture", {-450, -80}, {50, 50}, "<",
                                                 [display] { display->Prev(); });
    display->NextButton = boxwidgets::TextButton(page.Object(), "Ending.NextPicture", {450, -80}, {50, 50}, ">",
                                                 [display] { display->Next(); });
    return *manager;
}

}  // namespace scrivora
