// Builds the player lists in code for desktop and phone, with their cards.
#include "match/playerlist/PlayerListBuilder.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "platform/ui/GridLayoutGroup.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

const Color kCardColour{0.96f, 0.94f, 0.88f, 1};
const Color kHostColour{0.95f, 0.75f, 0.1f, 1};
const Color kMutedColour{0.75f, 0.2f, 0.2f, 1};

// The mark is returned hidden, and the card shows it when its state calls for it. The letters are
// 60% of the mark's height.
SceneObject* Mark(SceneObject& card, const char* name, Vector2 centre, Vector2 size, const char* text, Color colour) {
    platform::Image* mark = bw::Panel(card, name, centre, size, colour);
    platform::Label* label = bw::Text(mark->Object(), "Text", {0, 0}, size, text, size.y * 0.6f);
    label->color = Color::White();
    mark->Object().SetActive(false);
    return &mark->Object();
}

// Fills a card made on an object of `size`: background, head, name, marks, status and
// the hover row of buttons.
void Furnish(PlayerListCharacterCard& card, Vector2 size, ICharacterViews* characters) {
    SceneObject& object = card.Object();
    auto* background = object.AddComponent<platform::Image>();
    background->color = kCardColour;
    card.Background = background;
    // Everything is placed relative to the card's centre and scaled by its size. For a 240 x 110
    // card the head is 77 wide and centred at -120 + 38.5 + 8 = -73.5, so it starts 8 units from
    // the left edge.
    const float head = size.y * 0.7f;
    const float left = -size.x / 2 + head / 2 + 8;
    auto& headObject = bw::Place(object, "Head", {left, 0}, {head, head});
    card.ObjectsToTintOnDisconnect = {background};
    // Without character views the card gets no CharPlacer and only its background is tinted. The
    // head's images can be collected only after AddHead has made them; `true` includes the
    // inactive ones.
    if (characters != nullptr) {
        card.CharPlacer = &characters->AddHead(headObject.Object(), false);
        for (platform::Image* image : headObject.Object().GetComponentsInChildren<platform::Image>(true))
            card.ObjectsToTintOnDisconnect.emplace_back(image);
    }
    // On a 240 x 110 card the name is 133 wide around x = 42.5, so it runs from -24 to 109, clear
    // of the head, which ends at -35.
    platform::Label* name = bw::Text(object, "Name", {head / 2 + 4, size.y * 0.15f},
                                     {size.x - head - 30, size.y * 0.4f}, "", size.y * 0.26f);
    // Player names are free text, so tags in them must appear as typed and not be read as
    // formatting.
    name->SetRichText(false);
    name->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    card.PlayerName = name;
    const Vector2 markSize{size.y * 0.5f, size.y * 0.26f};
    const float statusY = -size.y * 0.22f;
    // Puts the mark's left edge 8 units past the head: for 240 x 110 the centre is -120 + 77 + 16
    // + 27.5 = 0.5, and the mark starts at -27. All four status marks use this one spot, so two
    // active at once would cover each other.
    const float statusX = -size.x / 2 + head + 16 + markSize.x / 2;
    card.IsReadyWrapper = Mark(object, "ReadyMark", {statusX, statusY}, markSize, "OK", Color{0.2f, 0.6f, 0.25f, 1});
    card.IsDisconnectedWrapper =
        Mark(object, "Disconnected", {statusX, statusY}, markSize, "DC", Color{0.4f, 0.4f, 0.4f, 1});
    card.IsDrawingWrapper = Mark(object, "Drawing", {statusX, statusY}, markSize, "Draw", Color{0.2f, 0.4f, 0.8f, 1});
    card.IsGuessingWrapper =
        Mark(object, "Guessing", {statusX, statusY}, markSize, "Guess", Color{0.6f, 0.3f, 0.7f, 1});
    // The corner flags are square and their centres lie 1.2 flags apart, which leaves a gap of 0.2
    // flag. On a 240 x 110 card the flag is 28.6 and the gap about 5.7, so host and muted can show
    // together.
    const Vector2 flag{size.y * 0.26f, size.y * 0.26f};
    SceneObject* host = Mark(object, "Host", {size.x / 2 - flag.x, size.y / 2 - flag.y}, flag, "H", kHostColour);
    card.IsHostIndicator = host->GetComponent<platform::Image>();
    SceneObject* muted =
        Mark(object, "Muted", {size.x / 2 - 2.2f * flag.x, size.y / 2 - flag.y}, flag, "M", kMutedColour);
    card.IsMutedIndicator = muted->GetComponent<platform::Image>();
    auto& row = bw::Place(object, "Buttons", {size.x * 0.2f, statusY}, {size.x * 0.55f, size.y * 0.3f});
    // Mute and Unmute share one place, 1.05 button widths left of Kick, so only one of the two
    // should be active.
    const float w = size.x * 0.17f;
    card.MuteButton = bw::TextButton(row.Object(), "Mute", {-w * 1.05f, 0}, {w, size.y * 0.28f}, "Mute", {});
    card.UnmuteButton = bw::TextButton(row.Object(), "Unmute", {-w * 1.05f, 0}, {w, size.y * 0.28f}, "Unmute", {});
    card.KickButton = bw::TextButton(row.Object(), "Kick", {0, 0}, {w, size.y * 0.28f}, "Kick", {});
    card.ButtonContainer = &row.Object();
    row.Object().SetActive(false);
}

// TCard must be a PlayerListCharacterCard, since Furnish fills its fields. The component is added
// first because Furnish writes into it; extra arguments, such as the phone's viewer, go to its
// constructor after the services.
template <class TCard, class... Args>
TCard* MakeCard(SceneObject& parent, Vector2 size, const PlayerCardServices& cards, Args&&... args) {
    auto& rt = bw::Place(parent, "PlayerListCharacterCard", {0, 0}, size);
    auto* card = rt.Object().AddComponent<TCard>(cards, std::forward<Args>(args)...);
    Furnish(*card, size, cards.characters);
    return card;
}

// Names the list by layout and use, for example "PlayerListScreen_D.WaitScreen". The object comes
// back inactive, and the caller must activate it once the list is set up.
SceneObject& ListObject(SceneObject& canvasRoot, PlayerListScreen::UseCase type, const char* layout) {
    const bool wait = type == PlayerListScreen::UseCase::WaitScreen;
    SceneObject* object = SceneObject::Create(canvasRoot.GetRuntime(),
                                              std::string(layout) + (wait ? ".WaitScreen" : ".TabMenu"), &canvasRoot);
    bw::Fill(*object);
    // The list registers and configures itself when its object first goes active, after
    // the builder has set its kind and parts.
    object->SetActive(false);
    return *object;
}

PlayerListScreen& Desktop(SceneObject& canvasRoot, PlayerListScreen::UseCase type, PlayerListServices services) {
    SceneObject& object = ListObject(canvasRoot, type, "PlayerListScreen_D");
    platform::Image* ui = bw::Panel(object, "UI", {0, 10}, {1040, 600}, Color{0.2f, 0.22f, 0.3f, 0.92f});
    platform::Label* message = bw::Text(ui->Object(), "MessageText", {0, 260}, {900, 50}, "", 30);
    message->color = Color::White();
    auto& gridRt = bw::Place(ui->Object(), "Grid", {0, -30}, {1000, 500});
    auto* grid = gridRt.Object().AddComponent<ScalingGridLayout>();
    // Four 240-wide cards with three gaps of 12 take 996 of the grid's 1000 units, and four
    // 110-high rows take 476 of 500. Sixteen cards thus fit at full size.
    grid->Columns = 4;
    grid->Spacing = {12, 12};
    grid->MaxRows = 4;
    grid->AllowFewerColumns = true;
    grid->HorizontalAnchor = ScalingGridLayout::HorizontalAlignment::Center;
    // Copied before `services` is moved into the list on the next line. The card template keeps
    // its own copy, as it is called after this function has returned.
    const PlayerCardServices cards = services.cards;
    auto* list = object.AddComponent<PlayerListScreen_D>(std::move(services));
    list->Type = type;
    list->UI = &ui->Object();
    list->MessageText = message;
    list->GridLayout = grid;
    list->CharacterCardTemplate = [cards](SceneObject& parent) {
        return MakeCard<PlayerListCharacterCard>(parent, {240, 110}, cards);
    };
    // Host and client close buttons lie on the same spot, so only one should show at a time.
    list->CloseButtonHost = bw::TextButton(ui->Object(), "PlayerList.CloseHost", {480, 260}, {60, 50}, "X", {});
    list->CloseButtonClient = bw::TextButton(ui->Object(), "PlayerList.CloseClient", {480, 260}, {60, 50}, "x", {});
    // Must stay last: activation sets off the list's own setup, which needs the kind, grid and
    // template assigned above.
    object.SetActive(true);
    return *list;
}

// The column count is fixed and rows grow downwards. `cell` must match the size the cards for this
// parent are made with, because Furnish places a card's parts from that size.
SceneObject& CardParent(SceneObject& ui, const char* name, Vector2 cell, int columns) {
    auto& rt = bw::Place(ui, name, {0, -20}, {1000, 520});
    auto* grid = rt.Object().AddComponent<platform::GridLayoutGroup>();
    auto& settings = grid->Edit();
    settings.cellSize = cell;
    settings.spacing = {10, 10};
    settings.constraint = platform::GridConstraint::FixedColumnCount;
    settings.constraintCount = columns;
    grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
    // A placeholder card of the scene, removed when the first card is made.
    bw::Panel(rt.Object(), "Placeholder", {0, 0}, cell, kCardColour);
    return rt.Object();
}

PlayerListScreen& Phone(SceneObject& canvasRoot, PlayerListScreen::UseCase type, PlayerListServices services,
                        PhonePlayerViewer viewer) {
    SceneObject& object = ListObject(canvasRoot, type, "PlayerListScreen_M");
    platform::Image* ui = bw::Panel(object, "UI", {0, 0}, {1180, 680}, Color{0.2f, 0.22f, 0.3f, 0.95f});
    platform::Label* message = bw::Text(ui->Object(), "MessageText", {0, 290}, {900, 50}, "", 32);
    message->color = Color::White();
    // The three parents cover the same area, so cards belong in one of them at a time. Within 1000
    // x 520 they hold four rows each: 2 x 4 = 8 big, 3 x 4 = 12 medium or 4 x 4 = 16 small cards.
    // Four small ones across take 4 x 230 + 30 = 950.
    SceneObject& big = CardParent(ui->Object(), "Big_Host", {480, 120}, 2);
    SceneObject& medium = CardParent(ui->Object(), "Medium_Host", {320, 110}, 3);
    SceneObject& small = CardParent(ui->Object(), "Small_Host", {230, 100}, 4);
    // Taken before the move below, for the three card makers.
    const PlayerCardServices cards = services.cards;
    auto* list = object.AddComponent<PlayerListScreen_M>(std::move(services));
    list->Type = type;
    list->UI = &ui->Object();
    list->MessageText = message;
    list->Big_Host = &big;
    list->Medium_Host = &medium;
    list->Small_Host = &small;
    // Cards and viewer are captured by value, so each maker stays valid after the build. The size
    // repeats the cell of Big_Host; change both together.
    list->Card_Big = [cards, viewer](SceneObject& parent) {
        return MakeCard<PlayerListCharacterCard_M>(parent, {480, 120}, cards, viewer);
    };
    list->Card_Med = [cards, viewer](SceneObject& parent) {
        return MakeCard<PlayerListCharacterCard_M>(parent, {320, 110}, cards, viewer);
    };
    // Small cards use their own class, which swaps background sprites by status and shows a head
    // sprite.
    list->Card_Small = [cards, viewer](SceneObject& parent) {
        return MakeCard<PlayerListCharacterCard_M_Small>(parent, {230, 100}, cards, viewer);
    };
    object.SetActive(true);
    // The optional preparation runs once per built list, after the list is active. The makers hold
    // copies, so `viewer` is still intact here.
    if (viewer.prepare) viewer.prepare();
    return *list;
}

}  // namespace

PlayerListScreen& BuildPlayerListScreen(SceneObject& canvasRoot, PlayerListScreen::UseCase type,
                                        PlayerListServices services, PhonePlayerViewer viewer) {
    // Each branch moves the services once. The viewer matters only on the phone; the desktop list
    // ignores it.
    if (GlobalVars::IsMobile()) return Phone(canvasRoot, type, std::move(services), std::move(viewer));
    return Desktop(canvasRoot, type, std::move(services));
}

}  // namespace scrivora
