// The award ceremony: a curtain opens on the podium, places revealed from the lowest up, and the
// table of the rest.
#include "match/ending/ceremony/EndingAwardCeremony.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

namespace {

// Builds the ceremony's scene objects, fills them from the final entries and plays the reveal.
// BuildCeremony creates three hidden podiums, an empty table and a curtain, with a desktop or a
// phone manager over them. SetUpCharacters then plans the podium, switches on the one that fits
// and adds table rows for the rest. AnimatePedestalPlayers waits for the curtain and reveals the
// places; it has to come after SetUpCharacters, because the stored podium plan decides which
// pedestal is animated. The two managers differ in their curtains, row colours and what they do
// around the table.
constexpr float kRowHeight = 32;
constexpr float kRowGap = 2;
// The table hangs this far below the stage's y, so every left row the stage moves up makes
// room for one row.
constexpr float kTableBelowStage = 392;
constexpr float kColumnWidth = 420;

// Goes on searching behind each inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: it would match at every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void ShowHead(SceneObject& area, const EndingHooks& hooks, const std::string& character, bool win) {
    hooks.showCharacter(area, character, win);
}

// Where a place stands in its podium, and the height of its block; everything on top of the block
// is positioned from that height.
struct PedestalSpot {
    Vector2 at;
    float block;
};

// One podium place: its block, spotlight, character, medal, nick, score and stream icon.
void BuildPedestalPlace(EndingPedestalAvatar& avatar, SceneObject& podium, int position, PedestalSpot spot) {
    // The places stand below the stage's origin: at the base height their feet are 100
    // units over the bottom of the screen.
    auto& place = Place(podium, "Place" + std::to_string(position), {spot.at.x, spot.at.y - 320}, {220, 380});
    avatar.Root = &place.Object();
    auto* light = Panel(place.Object(), "Spotlight", {0, 40}, {170, 300}, Color{1, 0.97f, 0.75f, 0.12f});
    light->raycastTarget = false;
    light->Object().SetActive(false);
    avatar.Spotlight = light;
    // The place is 380 high, so -190 is its bottom edge and half the block's height puts the block
    // on it. For a block of 150 the centre is -115 and the top -40; the character's centre is 60
    // above that top, the nick 135 and the score 160, so a taller block lifts them all.
    auto* block =
        Panel(place.Object(), "Pedestal", {0, -190 + spot.block / 2}, {200, spot.block}, Color::FromRgba32(0xE9E1CFFF));
    block->raycastTarget = false;
    auto& character = Place(place.Object(), "Character", {0, -190 + spot.block + 60}, {110, 110});
    avatar.CharacterArea = &character.Object();
    auto* medal = Panel(block->Object(), "Medal", {0, 0}, {56, 56}, EndingAwardMedal::ColourOf(1));
    medal->raycastTarget = false;
    avatar.Medal.Image = medal;
    avatar.Medal.Text = Text(medal->Object(), "Text", {0, 0}, {56, 56}, "", 20);
    avatar.Nick = Text(place.Object(), "Nick", {0, -190 + spot.block + 135}, {220, 30}, "", 22);
    avatar.Nick->color = Color::White();
    avatar.Score = Text(place.Object(), "Score", {0, -190 + spot.block + 160}, {220, 26}, "", 18);
    avatar.Score->color = Color{1, 0.9f, 0.5f, 1};
    auto* icon = Panel(place.Object(), "StreamIcon", {70, -190 + spot.block + 100}, {26, 26}, Color::White());
    icon->raycastTarget = false;
    icon->Object().SetActive(false);
    avatar.StreamServiceIcon = icon;
    // ConfigurePerson shows the stream icon just where this is set, so an audience member in
    // second or third place gets none.
    avatar.CanBeStreamer = position == 1;
}

}  // namespace

// Any type other than 1 and 2 takes the third colour, including values that are no medal.
Color EndingAwardMedal::ColourOf(int type) {
    switch (type) {
        case 1: return Color::FromRgba32(0xF2C230FF);
        case 2: return Color::FromRgba32(0xB9C3CCFF);
        default: return Color::FromRgba32(0xC8834AFF);
    }
}

// Sets colour and text together for podium places and table rows. A rank outside 1 to 3 shows "?",
// and a medal whose image or label is gone is skipped.
void EndingAwardMedal::SetRank(int rank, bool small, const EndingHooks& hooks) {
    MedalType = rank;
    IsSmall = small;
    if (auto* image = Image.Get()) image->color = ColourOf(rank);
    std::string key;
    switch (rank) {
        case 1: key = "FirstRank"; break;
        case 2: key = "SecondRank"; break;
        case 3: key = "ThirdRank"; break;
        default: break;
    }
    std::string text = key.empty() ? "?" : UiTextOf(hooks.uiTexts, key);
    // Table rows reuse the podium's localised text, whose size tag is too large for a 28 unit high
    // medal. A text without exactly this tag stays as it is.
    if (small) text = ReplaceAll(std::move(text), "<size=36>", "<size=20>");
    if (auto* label = Text.Get()) label->SetText(text);
}

std::string EndingAwardCeremonyManager_Abstract::Loc(const std::string& key) const {
    return UiTextOf(hooks_.uiTexts, key);
}

void EndingAwardCeremonyManager_Abstract::SetUpCharacters(const std::vector<EndingPlayerInfo>& players) {
    if (players.empty()) return;
    // The plan is stored before anything is shown, since ShownPedestal and ShownPlace choose by
    // its size.
    podium_ = PlanPodium(players);
    // The three handles have different pedestal types; the casts give the list one common pointer
    // type. All are switched off first so that one podium at most is visible.
    for (OnePlayerPedestal* pedestal : {static_cast<OnePlayerPedestal*>(PedestalOnePlayer.Get()),
                                        static_cast<OnePlayerPedestal*>(PedestalTwoPlayers.Get()),
                                        static_cast<OnePlayerPedestal*>(PedestalThreePlayers.Get())})
        if (pedestal) pedestal->Object().SetActive(false);
    OnePlayerPedestal* shown = ShownPedestal();
    if (shown) shown->Object().SetActive(true);
    // Places are numbered from 1 while the plan's list starts at 0. The rank passed along can be
    // lower than the place: with a tie at the top, place 2 carries rank 1.
    for (std::size_t i = 0; i < podium_.places.size(); ++i)
        if (EndingPedestalAvatar* place = ShownPlace(static_cast<int>(i) + 1))
            ConfigurePerson(*place, podium_.places[i].rank, players[podium_.places[i].entry]);
    SetUpTable(players, podium_.lastRank, podium_.lastScore);
}

void EndingAwardCeremonyManager_Abstract::ConfigurePerson(EndingPedestalAvatar& place, int rank,
                                                          const EndingPlayerInfo& entry) {
    std::string nick = entry.Nick, character;
    Platform platform = Platform::None;
    if (entry.StreamerService != Platform::None) {
        character = "audience:" + entry.Nick;  // the same nick always gets the same character
        platform = entry.StreamerService;
    } else if (auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt) {
        nick = player->nick;
        character = player->characterId;
    } else {
        LogHelper::Warn("Unable to find player for ID '" + entry.PlayerId + "'. Unable to show nickname / head ...!");
        if (nick.empty()) nick = "?";
        character = "random:" + entry.PlayerId;
    }
    place.PlayerInfo = entry;
    // The stored entry gets the nick that is displayed, since a player's own entry may carry none.
    place.PlayerInfo->Nick = nick;
    place.Character = character;
    place.ShownRank = rank;
    place.Medal.SetRank(rank, false, hooks_);
    if (auto* label = place.Nick.Get()) label->SetText(nick);
    if (auto* label = place.Score.Get()) label->SetText(std::to_string(entry.Score));
    if (auto* icon = place.StreamServiceIcon.Get()) {
        const bool show = platform != Platform::None && place.CanBeStreamer;
        icon->Object().SetActive(show);
        // The required streamingIcon hook is asked just when the icon will be visible.
        const auto sprite = show ? hooks_.streamingIcon(platform) : nullptr;
        if (sprite) {
            icon->SetSprite(sprite);
            icon->color = Color::White();
        } else if (show) {
            // No picture for the platform: the plain square takes a platform colour, one for
            // Twitch and another for the rest.
            icon->color = platform == Platform::Twitch ? Color::FromRgba32(0x9146FFFF) : Color::FromRgba32(0xFF0000FF);
        }
    }
    // Starts without the win animation; AnimatePedestalPlayers switches to it when the place is
    // revealed.
    if (auto* area = place.CharacterArea.Get()) ShowHead(*area, hooks_, character, false);
}

// Creates a row's widgets with empty texts; ConfigureRow fills them in. The index counts within
// the column, not over the whole table.
EndingAwardTableEntry EndingAwardCeremonyManager_Abstract::MakeRow(SceneObject& column, std::size_t indexInColumn) {
    EndingAwardTableEntry row;
    // The centre of the row measured down from the column's top, in steps of 34: -16, -50, -84 and
    // so on.
    const float y = -kRowHeight / 2 - static_cast<float>(indexInColumn) * (kRowHeight + kRowGap);
    auto& rect = Place(column, "Row" + std::to_string(indexInColumn), {0, 0}, {kColumnWidth, kRowHeight});
    // Tied to the top of the column, so rows fill downwards whatever the column's height. The
    // position is set again because it is relative to the anchors.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition({0, y});
    SceneObject& o = rect.Object();
    auto* back = o.AddComponent<platform::Image>();
    back->raycastTarget = false;
    row.Root = &o;
    row.Background = back;
    auto* medal = Panel(o, "Medal", {-kColumnWidth / 2 + 26, 0}, {44, 28}, EndingAwardMedal::ColourOf(1));
    medal->raycastTarget = false;
    row.MedalIcon.Image = medal;
    row.MedalIcon.Text = Text(medal->Object(), "Text", {0, 0}, {44, 28}, "", 16);
    // Shares its spot with the medal; LookOfRow shows at most one of the two.
    row.RankText = Text(o, "Rank", {-kColumnWidth / 2 + 26, 0}, {44, kRowHeight}, "", 18);
    auto& head = Place(o, "Head", {-kColumnWidth / 2 + 72, 0}, {26, 26});
    row.PlayerHeadIcon = head.Object().AddComponent<platform::Image>();
    row.PlayerHeadIcon->raycastTarget = false;
    row.NickText = Text(o, "Nick", {10, 0}, {220, kRowHeight}, "", 20);
    row.NickText->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    row.ScoreText = Text(o, "Score", {kColumnWidth / 2 - 40, 0}, {70, kRowHeight}, "", 20);
    return row;
}

void EndingAwardCeremonyManager_Abstract::SetUpTable(const std::vector<EndingPlayerInfo>& players, int lastRank,
                                                     std::int32_t lastScore) {
    SceneObject* wrapper = ScoreTableWrapper.Get();
    const int left = LeftRows(players.size());
    // Everyone fits on the podium, so the table is hidden. The offset is still updated, which puts
    // a desktop stage at its base height.
    if (players.size() < 4) {
        if (wrapper) wrapper->SetActive(false);
        UpdateStageYOffset();
        return;
    }
    std::size_t inLeft = 0, inRight = 0;
    for (const TableRowPlan& plan : PlanTable(players, lastRank, lastScore, left)) {
        SceneObject* column = plan.rightColumn ? ColumnRight.Get() : ColumnLeft.Get();
        if (column == nullptr) continue;
        // Each column has its own counter, because the right one starts again at the top.
        EndingAwardTableEntry row = MakeRow(*column, plan.rightColumn ? inRight++ : inLeft++);
        ConfigureEntry(row, players[plan.entry], plan.even(), plan.rank, plan.firstOfGroup);
        row.Root->SetActive(true);
        rows_.push_back(row);
    }
    // Has to come before UpdateStageYOffset, which reads the wrapper's active state; the other way
    // round the desktop stage would be placed as if there were no table.
    if (wrapper) wrapper->SetActive(true);
    UpdateStageYOffset();
}

// The part of a row that both managers share; each sets the background colour first and then calls
// this.
void EndingAwardCeremonyManager_Abstract::ConfigureRow(EndingAwardTableEntry& row, const EndingPlayerInfo& entry,
                                                       int rank, bool firstOfGroup) {
    row.Rank = rank;
    row.FirstOfGroup = firstOfGroup;
    row.ScoreText->SetText(std::to_string(entry.Score));
    const TableRowLook look = LookOfRow(rank, firstOfGroup, IsMobile());
    row.MedalIcon.Image->Object().SetActive(look.medalShown);
    // Ranks up to 3 do occur in the table when scores tie or repeat: with four equal scores the
    // fourth entry has rank 1 and gets a small first-rank medal.
    if (rank <= 3) row.MedalIcon.SetRank(rank, true, hooks_);
    if (rank > 3) {
        // Without the localising hook, rank 4 reads "4.".
        const std::string post = hooks_.localiseSmart
                                     ? hooks_.localiseSmart("Rankpost3", {{"number", std::to_string(rank)},
                                                                          {"size", std::to_string(row.RankPostSize)}})
                                     : std::to_string(rank) + ".";
        row.RankText->SetText(post);
    }
    row.RankText->Object().SetActive(look.rankTextShown);
    row.ScoreText->Object().SetActive(look.scoreShown);

    std::string nick = entry.Nick, character;
    if (entry.StreamerService != Platform::None) {
        character = "audience:" + entry.Nick;
    } else if (auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt) {
        nick = player->nick;
        character = player->characterId;
    } else {
        LogHelper::Warn("Unable to find player for ID '" + entry.PlayerId + "'! Unable to show nickname / head ...");
        row.NickText->SetText(nick.empty() ? "?" : nick);
        row.PlayerHeadIcon->Object().SetActive(false);
        return;
    }
    row.NickText->SetText(nick);
    auto sprite = hooks_.characterHead(character);
    // Tested before the next line moves the sprite away; afterwards the pointer would be null and
    // the head hidden every time.
    row.PlayerHeadIcon->Object().SetActive(sprite != nullptr);
    row.PlayerHeadIcon->SetSprite(std::move(sprite));
    row.PlayerHeadIcon->preserveAspect = true;
}

// Slides the cover up by its own height with a quadratic start: halfway through the time it has
// moved a quarter of the way. With no cover it ends at once, and with zero seconds the loop is
// skipped, so the division by `seconds` is not reached.
platform::TimedStep EndingAwardCeremonyManager_Abstract::OpenPlainCurtain(double seconds) {
    SceneObject* cover = CurtainCover.Get();
    if (cover == nullptr) co_return;
    cover->SetActive(true);
    auto& rect = platform::RectTransform::Of(*cover);
    const Vector2 start = rect.AnchoredPosition();
    const float height = rect.GetRect().height;
    double passed = 0;
    while (passed < seconds) {
        co_await platform::NextFrame();
        passed += GetRuntime().DeltaTime();
        // The last frame usually overshoots, so the share is clamped to 1 and the cover stops
        // exactly one height up.
        const float t = static_cast<float>(std::clamp(passed / seconds, 0.0, 1.0));
        rect.SetAnchoredPosition({start.x, start.y + height * t * t});
    }
    cover->SetActive(false);
    // Back to the closed position while hidden, so a later run starts from the same place.
    rect.SetAnchoredPosition(start);
}

// Null before SetUpCharacters has run with at least one entry, as the plan's size is then 0;
// callers check for it.
OnePlayerPedestal* EndingAwardCeremonyManager_Abstract::ShownPedestal() const {
    switch (podium_.size) {
        case 1: return PedestalOnePlayer.Get();
        case 2: return PedestalTwoPlayers.Get();
        case 3: return PedestalThreePlayers.Get();
        default: return nullptr;
    }
}

EndingPedestalAvatar* EndingAwardCeremonyManager_Abstract::ShownPlace(int place) const {
    OnePlayerPedestal* pedestal = ShownPedestal();
    return pedestal ? pedestal->Avatar(place) : nullptr;
}

// Nothing is revealed until the variant's curtain wait is over, and curtainOpen_ turns true just
// then.
platform::TimedStep EndingAwardCeremonyManager_Abstract::AnimatePedestalPlayers() {
    co_await WaitCurtains();
    curtainOpen_ = true;
    // The callback runs for a place as it is revealed: its sound if there is one, the win
    // animation, and a note of the place in revealed_.
    if (OnePlayerPedestal* pedestal = ShownPedestal())
        co_await pedestal->Animate(true, [this](int place, EndingPedestalAvatar& avatar) {
            if (hooks_.playPlaceClip) hooks_.playPlaceClip(place);
            if (auto* area = avatar.CharacterArea.Get()) hooks_.showCharacter(*area, avatar.Character, true);
            revealed_.push_back(place);
        });
    // Placed after the animation has been awaited, so the ad cannot cover the reveal.
    if (IsMobile() && hooks_.showEndingAdIfDue) hooks_.showEndingAdIfDue();
}

// ---- desktop

platform::TimedStep EndingAwardCeremonyManager::WaitCurtains() {
    // The big curtain's own step decides how long the wait is; CurtainSeconds applies to the plain
    // one.
    if (OpenBigCurtain) {
        co_await OpenBigCurtain();
        co_return;
    }
    co_await OpenPlainCurtain(CurtainSeconds);
}

// `even` belongs to the score group and not to the row, so tied neighbours in a column share a
// colour.
void EndingAwardCeremonyManager::ConfigureEntry(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, bool even,
                                                int rank, bool firstOfGroup) {
    row.Background->color = even ? RowColorEven : RowColorOdd;
    ConfigureRow(row, entry, rank, firstOfGroup);
}

// Raises the stage to make room for the rows below it, and moves the table and masks to match.
// With the default offsets, 3 left rows put the stage at 538 and the table's top at 146; at the
// limit of 630 the top is at 238, exactly seven rows of 34.
void EndingAwardCeremonyManager::UpdateStageYOffset() {
    platform::RectTransform* stage = StageBG.Get();
    if (stage == nullptr) return;
    SceneObject* wrapper = ScoreTableWrapper.Get();
    const bool shown = wrapper != nullptr && wrapper->ActiveSelf() && !rows_.empty();
    int leftRows = 0;
    // Counts the left column alone. PlanTable fills it first and the desktop split never gives the
    // right column more rows, so it is the longer one.
    for (const auto& row : rows_)
        if (row.Root.Get() && row.Root->Parent() == ColumnLeft.Get() && row.Root->ActiveSelf()) ++leftRows;
    const float y = Stage.TargetY(leftRows, shown);
    const Vector2 at = stage->AnchoredPosition();
    // A stage that is already in place ends the update here, so table and masks move together with
    // the stage or not at all.
    if (std::abs(at.y - y) <= 0.1f) return;
    stage->SetAnchoredPosition({at.x, y});
    if (wrapper != nullptr) platform::RectTransform::Of(*wrapper).SetAnchoredPosition({0, y - kTableBelowStage});
    for (auto& mask : MasksToReduceHeightsFrom) {
        if (auto* rt = mask.RT.Get()) {
            const Vector2 size = rt->SizeDelta();
            // Computed from the stored base height and not from the present size, so repeated
            // updates do not shrink a mask further.
            rt->SetSizeDelta({size.x, Stage.MaskHeight(mask.BaseHeight, mask.MinHeight, leftRows, shown)});
        }
    }
}

// ---- phone

void EndingAwardCeremonyManager_M::SetUpCharacters(const std::vector<EndingPlayerInfo>& players) {
    // The shared setup comes first, since it shows or hides the table that the tab choice below
    // acts on.
    EndingAwardCeremonyManager_Abstract::SetUpCharacters(players);
    if (players.empty()) return;
    // With three entries or fewer the table has no rows, so the accolade tab opens and the button
    // to the empty score page goes away.
    if (players.size() <= 3) {
        SelectTab(true);
        if (auto* score = ScoreNavButton.Get()) score->Object().SetActive(false);
    }
    const int candy = CandyFor(players.size());
    if (auto* c = ImageCandy1.Get()) c->SetActive(candy == 1);
    if (auto* c = ImageCandy2.Get()) c->SetActive(candy == 2);
}

void EndingAwardCeremonyManager_M::SelectTab(bool accolades) {
    accoladeTab_ = accolades;
    if (auto* page = ScorePage.Get()) page->SetActive(!accolades);
    if (auto* page = AccoladePage.Get()) page->SetActive(accolades);
}

platform::TimedStep EndingAwardCeremonyManager_M::WaitCurtains() {
    if (OpenMobileCurtain) {
        OpenMobileCurtain();
        // The curtain runs by itself and reports no end, so the wait is timed: half as long again
        // as the opening, for example 3 seconds for a CurtainTime of 2.
        co_await platform::WaitSeconds(1.5 * CurtainTime);
        co_return;
    }
    // Started alongside and not awaited, so opening and waiting overlap; awaiting it would make
    // the total 2.5 times CurtainTime.
    platform::StepHandle open = StartStep(OpenPlainCurtain(CurtainTime));
    co_await platform::WaitSeconds(1.5 * CurtainTime);
    (void)open;
}

void EndingAwardCeremonyManager_M::ConfigureEntry(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, bool even,
                                                  int rank, bool firstOfGroup) {
    const auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt;
    // An audience entry does not count as the local player's, whatever its id finds.
    const bool own = entry.StreamerService == Platform::None && player && player->isLocal;
    // The own row's colour takes precedence over the alternating ones.
    row.Background->color = own ? RowSpriteYou : even ? RowSpriteEven : RowSpriteOdd;
    ConfigureRow(row, entry, rank, firstOfGroup);
}

// ---- building

EndingAwardCeremonyManager_Abstract& BuildCeremony(SceneObject& parent, EndingHooks& hooks) {
    auto& root = Place(parent, "Ceremony", {0, 0}, {1280, 720});
    SceneObject& o = root.Object();
    // Wider than the screen: the ending slides the ceremony aside for the slides (by up to
    // 300 units) and the screen behind it must stay covered.
    Panel(o, "Backdrop", {0, 0}, {1280 + 2 * 300, 720}, Color::FromRgba32(0x2F2A45FF))->raycastTarget = false;
    // One of `desktop` and `phone` is set and the other stays null; the code below tests them to
    // choose the variant's parts.
    EndingAwardCeremonyManager_Abstract* manager = nullptr;
    EndingAwardCeremonyManager* desktop = nullptr;
    EndingAwardCeremonyManager_M* phone = nullptr;
    if (hooks.isMobile) {
        manager = phone = o.AddComponent<EndingAwardCeremonyManager_M>(hooks);
    } else {
        manager = desktop = o.AddComponent<EndingAwardCeremonyManager>(hooks);
    }
    // The stage: the podium on its background, moved up for a long table.
    auto& stage = Place(o, "StageBG", {0, 0}, {1280, 420});
    stage.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With pivot and anchors at the bottom, y is the height of the stage's lower edge over the
    // screen's, which is the measure StageOffset works in.
    stage.SetPivot({0.5f, 0});
    // Matches StageOffset's default base height, so a ceremony without a table needs no move.
    stage.SetAnchoredPosition({0, 400});
    // The three podiums fill the stage; the ceremony switches on the one it needs.
    auto podium = [&](const std::string& name) -> SceneObject& {
        auto& rect = Place(stage.Object(), name, {0, 0}, {1280, 420});
        rect.Object().SetActive(false);
        return rect.Object();
    };
    auto* one = podium("PedestalOnePlayer").AddComponent<OnePlayerPedestal>();
    BuildPedestalPlace(one->AvatarFirst, one->Object(), 1, {{0, 40}, 150});
    auto* two = podium("PedestalTwoPlayers").AddComponent<TwoPlayerPedestal>();
    BuildPedestalPlace(two->AvatarFirst, two->Object(), 1, {{-130, 40}, 150});
    BuildPedestalPlace(two->AvatarSecond, two->Object(), 2, {{130, 10}, 100});
    auto* three = podium("PedestalThreePlayers").AddComponent<ThreePlayerPedestal>();
    BuildPedestalPlace(three->AvatarFirst, three->Object(), 1, {{0, 40}, 150});
    BuildPedestalPlace(three->AvatarSecond, three->Object(), 2, {{-250, 10}, 100});
    BuildPedestalPlace(three->AvatarThird, three->Object(), 3, {{250, -10}, 70});
    manager->PedestalOnePlayer = one;
    manager->PedestalTwoPlayers = two;
    manager->PedestalThreePlayers = three;
    // The score table under the stage.
    auto& table = Place(o, "ScoreTable", {0, 0}, {880, 7 * (kRowHeight + kRowGap)});
    table.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The pivot at the top lets the table hang from its y, and rows extend downwards from there.
    table.SetPivot({0.5f, 1});
    table.SetAnchoredPosition({0, 400 - kTableBelowStage + 7 * (kRowHeight + kRowGap)});
    manager->ScoreTableWrapper = &table.Object();
    auto makeColumn = [&](const std::string& name, float x) {
        auto& column = Place(table.Object(), name, {x, 0}, {kColumnWidth, 7 * (kRowHeight + kRowGap)});
        return &column.Object();
    };
    // The centres lie at -220 and 220, which leaves 20 units between the columns and 10 at each
    // side of the 880 wide table.
    manager->ColumnLeft = makeColumn("ColumnLeft", -kColumnWidth / 2 - 10);
    manager->ColumnRight = makeColumn("ColumnRight", kColumnWidth / 2 + 10);
    table.Object().SetActive(false);

    if (desktop) desktop->StageBG = &stage;
    if (phone) {
        auto tab = [&](const std::string& name, float x, const std::string& key, bool accolades) {
            return boxwidgets::TextButton(o, name, {x, 330}, {200, 44}, UiTextOf(hooks.uiTexts, key),
                                          [phone, accolades] { phone->SelectTab(accolades); });
        };
        phone->ScoreNavButton = tab("Ending.ScoreTab", -110, "Score", false);
        phone->AccoladeNavButton = tab("Ending.AccoladeTab", 110, "Accolades", true);
        // The same object as ScoreTableWrapper, so on phones SetUpTable and SelectTab both switch
        // it.
        phone->ScorePage = &table.Object();
        phone->ImageCandy1 = &Panel(o, "Candy1", {-560, 300}, {60, 60}, Color::FromRgba32(0xFF8FB1FF))->Object();
        phone->ImageCandy2 = &Panel(o, "Candy2", {560, 300}, {60, 60}, Color::FromRgba32(0x8FD3FFFF))->Object();
        phone->ImageCandy1->SetActive(false);
        phone->ImageCandy2->SetActive(false);
    }
    // The desktop's big curtain where the client has one, else a plain one.
    if (desktop != nullptr && hooks.buildCurtain) {
        desktop->OpenBigCurtain = hooks.buildCurtain(o);
        // The hook may give back an empty function; the plain curtain below is then built after
        // all. Returning here leaves CurtainCover unset.
        if (desktop->OpenBigCurtain) return *manager;
    }
    // The phone's own curtain where the client has one; its time sets the wait.
    if (phone != nullptr && hooks.buildPhoneCurtain) {
        EndingHooks::PhoneCurtain mobile = hooks.buildPhoneCurtain(o);
        if (mobile.open) {
            phone->OpenMobileCurtain = std::move(mobile.open);
            // WaitCurtains multiplies this time, so it has to be the real opening time of the
            // curtain just built.
            phone->CurtainTime = mobile.openSeconds;
            return *manager;
        }
    }
    // Built last, so that it lies over the podium, the table and the tabs.
    auto* curtain = Panel(o, "Curtain", {0, 0}, {1280, 720}, Color::FromRgba32(0x8E1B2CFF));
    curtain->raycastTarget = false;
    manager->CurtainCover = &curtain->Object();
    return *manager;
}

}  // namespace scrivora
