// Builds the battle-royale leaderboard box on screen: panel, month selector, loading state, list
// and pedestals.
#include "modes/ai/royale/screens/BattleRoyaleLeaderboardBox.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using namespace boxwidgets;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// The box in its own pixels (the reference canvas is 1280 x 720).
constexpr Vector2 kPanel{960, 620};
// The list: its centre column, a row's size and the pitch from one row to the next.
constexpr float kListX = 215;
// A pitch of 34 with rows 32 high leaves a gap of 2 pixels between rows.
constexpr float kRowWidth = 440, kRowHeight = 32, kRowPitch = 34;
constexpr float kFirstRowY = 130;
// The pedestals stand on one floor line, first in the middle and tallest.
constexpr float kFloorY = -20;
// Indexed by place, not from left to right: the winner stands at -230, second place to the left at
// -370, third to the right at -90. The centres are 140 apart, so blocks 130 wide leave 10 pixels
// between them.
constexpr std::array<float, 3> kPedestalX{-230, -370, -90};
constexpr std::array<float, 3> kPedestalHeight{100, 75, 55};

Color EvenRow() { return {0.93f, 0.90f, 0.82f, 1}; }
Color UnevenRow() { return {0.87f, 0.84f, 0.75f, 1}; }
Color OwnRow() { return {1.00f, 0.84f, 0.42f, 1}; }
// The place counts from zero, and the default case serves third place.
Color PlaceColour(std::size_t place) {
    switch (place) {
        case 0: return Color::FromRgba32(0xF2C230FF);
        case 1: return Color::FromRgba32(0xB9C3CCFF);
        default: return Color::FromRgba32(0xC8834AFF);
    }
}

// Centre of a row, counted downwards from slot 0: slot 0 is at 130, slot 3 at 130 - 102 = 28. The
// slot may lie one past the last row; the divider and the own row are placed from that value.
float RowY(std::size_t slot) { return kFirstRowY - kRowPitch * static_cast<float>(slot); }

// Writes only when the text differs, so Apply can run again on an unchanged view without touching
// the labels. An empty handle is skipped, which lets a screen lack some widgets.
void SetText(const platform::Handle<platform::Label>& handle, const std::string& text) {
    if (platform::Label* label = handle.Get(); label && label->Text() != text) label->SetText(text);
}

// Compares the object's own flag, not whether it is visible through its parents. A child therefore
// gets its right state even while the state object above it is hidden.
void SetShown(const platform::Handle<platform::SceneObject>& handle, bool shown) {
    if (SceneObject* object = handle.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void MoveTo(SceneObject& object, Vector2 centre) {
    platform::RectTransform& rect = platform::RectTransform::Of(object);
    if (rect.AnchoredPosition() != centre) rect.SetAnchoredPosition(centre);
}

// The character id decides whether the head is set up again, so repeated calls for the same player
// leave the head alone.
void ShowHead(const platform::Handle<PlayerHeadView>& handle, const std::string& characterId, const std::string& nick) {
    PlayerHeadView* head = handle.Get();
    if (head == nullptr || head->CharacterId() == characterId) return;
    head->Init(characterId, nick, HeadState::Colored, false, false);
}

// The host object is made in either case, but without a character source the handle stays null.
// ShowHead ignores a null handle, so the box also works without heads.
platform::Handle<PlayerHeadView> MakeHead(SceneObject& parent, const std::string& name, Vector2 centre, float size,
                                          const BRLeaderboardBoxLook& look) {
    SceneObject& host = Place(parent, name, centre, {size, size}).Object();
    if (look.characters == nullptr) return nullptr;
    return &look.characters->AddHead(host, false);
}

// A cell stays on one line and is cut at its width, so a long nick cannot run into the wins column
// or make the row taller.
platform::Label* Cell(SceneObject& row, const std::string& name, float x, float width,
                      platform::HorizontalAlignment alignment) {
    platform::Label* label = Text(row, name, {x, 0}, {width, kRowHeight}, "", 20);
    label->EditSettings().horizontal = alignment;
    label->EditSettings().wrapping = false;
    label->EditSettings().overflow = platform::TextOverflowMode::Truncate;
    return label;
}

// The x values count from the row's centre, and the row reaches from -220 to 220. The score cell,
// 70 wide at 185, ends exactly at the right edge. The row starts hidden and is shown by Apply once
// there is an entry for it.
BRLeaderboardRowWidgets MakeRow(SceneObject& list, const std::string& name, std::size_t slot,
                                const BRLeaderboardBoxLook& look) {
    BRLeaderboardRowWidgets row;
    platform::Image* back = Panel(list, name, {kListX, RowY(slot)}, {kRowWidth, kRowHeight}, EvenRow());
    back->raycastTarget = false;
    SceneObject& o = back->Object();
    row.Root = &o;
    row.Background = back;
    row.Rank = Cell(o, "Rank", -190, 50, platform::HorizontalAlignment::Center);
    row.CharHead = MakeHead(o, "CharHead", {-145, 0}, 26, look);
    row.Nick = Cell(o, "Nick", -20, 210, platform::HorizontalAlignment::Left);
    row.Wins = Cell(o, "Wins", 120, 70, platform::HorizontalAlignment::Center);
    row.Score = Cell(o, "Score", 185, 70, platform::HorizontalAlignment::Center);
    o.SetActive(false);
    return row;
}

void ApplyRow(BRLeaderboardRowWidgets& widgets, const BRLeaderboardRowView& row) {
    // The own row's colour wins over the even and uneven alternation.
    if (platform::Image* back = widgets.Background.Get())
        back->color = row.ownTemplate ? OwnRow() : row.evenBackground ? EvenRow() : UnevenRow();
    SetText(widgets.Rank, row.rank);
    SetText(widgets.Nick, row.nick);
    SetText(widgets.Wins, row.wins);
    SetText(widgets.Score, row.score);
    ShowHead(widgets.CharHead, row.charHead, row.nick);
}

// The y values in here count from the centre of an area 200 high. The area's centre lies 100 above
// kFloorY, so its bottom is the common floor and blocks of different height all stand on it.
void BuildPedestals(SceneObject& loaded, BRLeaderboardScreen& screen, const BRLeaderboardBoxLook& look) {
    for (std::size_t place = 0; place < screen.Pedestals.size(); ++place) {
        const float height = kPedestalHeight[place];
        const float x = kPedestalX[place];
        platform::RectTransform& area =
            Place(loaded, "Place" + std::to_string(place + 1), {x, kFloorY + 100}, {136, 200});
        SceneObject& o = area.Object();
        BRPedestalWidgets& pedestal = screen.Pedestals[place];
        pedestal.Root = &o;
        // The area's own pixels: its floor at -100.
        platform::Image* block = Panel(o, "Block", {0, -100 + height / 2}, {130, height}, PlaceColour(place));
        block->raycastTarget = false;
        // Placed from the block's centre, where height / 2 is the top edge. The number and the
        // score thus keep the same distance from the top on each of the three blocks.
        Text(block->Object(), "Place", {0, height / 2 - 20}, {120, 36}, std::to_string(place + 1), 28);
        // Nick and head hang on the area and are measured from the block's top. For the winner the
        // top is -100 + 100 = 0, the nick sits at 14 and the head at 52; for third place they sit
        // 45 lower.
        pedestal.Nick = Text(o, "Nick", {0, -100 + height + 14}, {136, 26}, "", 18);
        pedestal.Nick->EditSettings().wrapping = false;
        pedestal.Nick->EditSettings().overflow = platform::TextOverflowMode::Truncate;
        pedestal.Score = Text(block->Object(), "Score", {0, height / 2 - 46}, {120, 24}, "", 20);
        pedestal.Head = MakeHead(o, "Head", {0, -100 + height + 52}, 52, look);
        o.SetActive(false);
    }
}

}  // namespace

// The board is shown first and its view drawn afterwards. With showOnStart off, the view is still
// drawn as it stands.
void BRLeaderboardScreen::OnStarted() {
    if (BRLeaderboard* board = Board.Get(); board && showOnStart) board->Show();
    Apply();
}

// Copies the board's whole view into the widgets and keeps no state of its own. Without a board it
// returns early and the widgets keep what they show.
void BRLeaderboardScreen::Apply() {
    BRLeaderboard* board = Board.Get();
    if (board == nullptr) return;
    const BRLeaderboardView& v = board->View();
    SetShown(LoadingState, v.loadingShown);
    SetShown(Loader, v.loaderShown);
    SetShown(LoadedState, v.loadedShown);
    SetText(StatusText, v.statusText);
    SetText(DateHeader, v.dateHeader);
    if (platform::Button* prev = PrevButton.Get()) prev->SetInteractable(v.prevInteractable);
    if (platform::Button* next = NextButton.Get()) next->SetInteractable(v.nextInteractable);
    SetText(RankText, v.rankText);
    SetText(PercentageText, v.percentageText);
    SetText(RewardHintText, v.rewardHintText);
    // The hint has no separate root, so the label's own object is switched.
    if (platform::Label* hint = RewardHintText.Get()) SetShown(&hint->Object(), v.rewardHintShown);

    for (std::size_t place = 0; place < Pedestals.size(); ++place) {
        const BRPedestalView& shown = v.pedestals[place];
        BRPedestalWidgets& widgets = Pedestals[place];
        SetShown(widgets.Root, shown.shown);
        // A hidden pedestal keeps its old texts; they are rewritten in the same pass that shows it
        // again.
        if (!shown.shown) continue;
        SetText(widgets.Nick, shown.nick);
        SetText(widgets.Score, std::to_string(shown.score));
        ShowHead(widgets.Head, shown.characterId, shown.nick);
    }

    SetShown(OwnInTop10BG, v.ownInTop10BG);
    SetShown(OwnInExtensionBG, v.ownInExtensionBG);
    // Entries beyond kRows are dropped, and a shorter list limits the reads from top10 below.
    const std::size_t rows = std::min(v.top10.size(), kRows);
    // Runs over all row widgets, not just the filled ones, so rows left from a longer month are
    // hidden.
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        SetShown(Rows[i].Root, i < rows);
        if (i < rows) ApplyRow(Rows[i], v.top10[i]);
    }
    // The divider and the own row follow the last shown row.
    if (SceneObject* divider = Divider.Get()) {
        SetShown(divider, v.dividerShown);
        // RowY(rows) is the first free slot. With three rows it is 28: the divider goes to 36 and
        // the own row to 16, whose top edge at 32 stays clear of the divider's lower edge at 34.
        // With no rows at all they go to 138 and 118.
        MoveTo(*divider, {kListX, RowY(rows) + 8});
    }
    // Both conditions are needed: the flag alone would not guarantee a value for the dereference
    // below.
    const bool ownShown = v.ownBottomRow.has_value() && v.ownBottomRowShown;
    SetShown(OwnBottomRow.Root, ownShown);
    if (ownShown) {
        ApplyRow(OwnBottomRow, *v.ownBottomRow);
        if (SceneObject* own = OwnBottomRow.Root.Get()) MoveTo(*own, {kListX, RowY(rows) - 12});
    }
}

// Puts board and screen on the same root object and builds the widgets the screen fills. The hooks
// are moved into the board. The returned reference belongs to root, so it must not be used after
// root is gone.
BRLeaderboard& BuildBRLeaderboardBox(SceneObject& root, BRLeaderboardHooks hooks, const BRLeaderboardBoxLook& look) {
    constexpr std::size_t kRows = BRLeaderboardScreen::kRows;
    // Holds look by reference, which is fine only because it is called within this function. Don't
    // capture it in a button's callback.
    const auto loc = [&look](const std::string& key) { return UiTextOf(look.uiTexts, key); };
    Fill(root);
    Cover(root);
    auto* board = root.AddComponent<BRLeaderboard>();
    board->Configure(std::move(hooks));
    auto* screen = root.AddComponent<BRLeaderboardScreen>();
    // Must be set before the Apply at the end, which does nothing without a board.
    screen->Board = board;
    // The button callbacks capture this handle and not the raw pointer, so a click that arrives
    // after the board is gone finds null and does nothing.
    platform::Handle<BRLeaderboard> self(board);

    platform::Image* panel = Panel(root, "Panel", {0, 0}, kPanel, PanelColour());
    SceneObject& p = panel->Object();
    Text(p, "Title", {0, kPanel.y / 2 - 40}, {620, 50}, loc("BRLeaderboardTitle"), 32);
    platform::Label* closeCaption = nullptr;
    // Positions count from the panel's centre. The button's centre is at 480 - 80 = 400 and it is
    // 130 wide, so it ends at 465, 15 pixels inside the edge. TextButton hands its caption back
    // through the last argument, for the font size set below.
    screen->CloseButton = TextButton(
        p, "CloseButton", {kPanel.x / 2 - 80, kPanel.y / 2 - 40}, {130, 44}, loc("HintClose"),
        [self] {
            if (BRLeaderboard* shown = self.Get()) shown->Close();
        },
        &closeCaption);
    closeCaption->SetFontSize(24);

    // The month selector.
    const float dateY = kPanel.y / 2 - 95;
    screen->PrevButton = TextButton(p, "PrevButton", {-190, dateY}, {56, 44}, "<", [self] {
        if (BRLeaderboard* shown = self.Get()) shown->Prev();
    });
    screen->DateHeader = Text(p, "DateHeader", {0, dateY}, {300, 44}, "", 28);
    screen->NextButton = TextButton(p, "NextButton", {190, dateY}, {56, 44}, ">", [self] {
        if (BRLeaderboard* shown = self.Get()) shown->Next();
    });

    // Loading: the status line and the loader's three dots.
    platform::RectTransform& loading = Place(p, "LoadingState", {0, -30}, {kPanel.x, 400});
    screen->LoadingState = &loading.Object();
    screen->StatusText = Text(loading.Object(), "StatusText", {0, 30}, {700, 50}, "", 28);
    platform::RectTransform& loader = Place(loading.Object(), "Loader", {0, -30}, {120, 20});
    // The dots sit at -36, 0 and 36, each 16 wide, and so span 88 of the loader's 120 pixels.
    for (int i = 0; i < 3; ++i)
        Panel(loader.Object(), "Dot" + std::to_string(i), {-36.0f + 36.0f * static_cast<float>(i), 0}, {16, 16},
              ButtonColour())
            ->raycastTarget = false;
    screen->Loader = &loader.Object();

    // Loaded: pedestals, own rank and hint on the left, the list on the right.
    platform::RectTransform& loadedRect = Place(p, "LoadedState", {0, 0}, kPanel);
    SceneObject& loaded = loadedRect.Object();
    screen->LoadedState = &loaded;
    BuildPedestals(loaded, *screen, look);
    screen->RankText = Text(loaded, "RankText", {-230, -70}, {420, 40}, "", 28);
    screen->PercentageText = Text(loaded, "PercentageText", {-230, -110}, {420, 34}, "", 22);
    screen->RewardHintText = Text(loaded, "RewardHintText", {-230, -190}, {420, 90}, "", 20);

    // The two backings reach 6 pixels past the rows above and below. The top is 130 + 16 + 6 =
    // 152. The extension ends 46 lower than the plain one: one pitch of 34 plus the 12 by which
    // the own row is set off. Both are sized for a full list and are not resized by Apply, so a
    // change to the own row's offset there has to be made here too.
    const float listTop = kFirstRowY + kRowHeight / 2 + 6;
    const float top10Bottom = RowY(kRows - 1) - kRowHeight / 2 - 6;
    const float extensionBottom = RowY(kRows) - 12 - kRowHeight / 2 - 6;
    platform::Image* inTop = Panel(loaded, "OwnInTop10BG", {kListX, (listTop + top10Bottom) / 2},
                                   {kRowWidth + 20, listTop - top10Bottom}, {0.80f, 0.76f, 0.66f, 1});
    inTop->raycastTarget = false;
    screen->OwnInTop10BG = &inTop->Object();
    platform::Image* extension = Panel(loaded, "OwnInExtensionBG", {kListX, (listTop + extensionBottom) / 2},
                                       {kRowWidth + 20, listTop - extensionBottom}, {0.80f, 0.76f, 0.66f, 1});
    extension->raycastTarget = false;
    screen->OwnInExtensionBG = &extension->Object();
    // Has the rows' centre and width, so the captions can reuse the x values and widths from
    // MakeRow and stand over their columns. Change both together. At 166 and 28 high, its lower
    // edge meets the backing's top at 152.
    platform::RectTransform& header = Place(loaded, "Header", {kListX, kFirstRowY + 36}, {kRowWidth, 28});
    Cell(header.Object(), "Wins", 120, 70, platform::HorizontalAlignment::Center)->SetText(loc("BRColumnWins"));
    Cell(header.Object(), "Score", 185, 70, platform::HorizontalAlignment::Center)->SetText(loc("BRColumnScore"));
    Cell(header.Object(), "Player", -20, 210, platform::HorizontalAlignment::Left)->SetText(loc("BRColumnPlayer"));

    // Centred and as large as the panel, so row positions mean the same here as in the panel, and
    // the backings and rows share kListX and RowY.
    platform::RectTransform& entries = Place(loaded, "EntriesHost", {0, 0}, kPanel);
    for (std::size_t i = 0; i < kRows; ++i)
        screen->Rows[i] = MakeRow(entries.Object(), "Entry" + std::to_string(i), i, look);
    // This is the place for a full list; Apply moves the divider up when fewer rows are shown.
    platform::Image* divider =
        Panel(entries.Object(), "Divider", {kListX, RowY(kRows) + 8}, {kRowWidth - 40, 4}, InkColour());
    divider->raycastTarget = false;
    divider->Object().SetActive(false);
    screen->Divider = &divider->Object();
    // Built from the same parts as a list row, so ApplyRow serves both. Its slot is provisional:
    // Apply sets the real position whenever it shows the row.
    screen->OwnBottomRow = MakeRow(entries.Object(), "OwnBottomRow", kRows, look);

    loaded.SetActive(false);
    // Runs once all widgets exist, so the box matches the board's view from the moment it is
    // returned, before OnStarted.
    screen->Apply();
    return *board;
}

}  // namespace scrivora
