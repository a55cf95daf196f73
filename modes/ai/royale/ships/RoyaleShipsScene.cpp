// Builds the battle-royale ships in code: the own ship in front, the back ships in an arc, seats,
// tab entries and data wires.
#include "modes/ai/royale/ships/RoyaleShipsScene.h"

#include <cmath>
#include <string>

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "modes/ai/royale/ships/BRMLTab.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipMotion.h"
#include "modes/ai/royale/ships/ShipSeats.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/sync/stage/StageArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/anim/WaitThenFade.h"

namespace scrivora {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using Services = std::shared_ptr<const BRSceneryServices>;

constexpr Color kSpace{0.07f, 0.08f, 0.16f, 1};
constexpr Color kHull{0.55f, 0.6f, 0.7f, 1};
constexpr Color kBackHull{0.42f, 0.47f, 0.58f, 1};
constexpr Color kSeatFrame{0.75f, 0.8f, 0.88f, 1};
// The alpha below 1 lets the seat or ship under the shade stay visible.
constexpr Color kShade{0.04f, 0.05f, 0.1f, 0.78f};
constexpr Color kCircuit{0.16f, 0.22f, 0.36f, 1};
constexpr Color kDot{0.55f, 0.95f, 1.0f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1};
constexpr int kEntrySortingOrder = 20;

platform::Image* Picture(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                         std::shared_ptr<const platform::Sprite> sprite, Color colour = Color::White()) {
    return stageart::Picture(parent, name, centre, size, std::move(sprite), colour);
}

SceneObject& Holder(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    return boxwidgets::Place(parent, name, centre, size).Object();
}

platform::Label* Caption(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                         const std::string& text, float fontSize, Color colour = kInk) {
    platform::Label* label = boxwidgets::Text(parent, name, centre, size, text, fontSize);
    label->color = colour;
    // The label takes no pointer hits, so text does not block what lies under it.
    label->raycastTarget = false;
    return label;
}

// A seat's desktop tab entry: a name bubble above the seat (upper) and one below (lower),
// each with its connecting line and fade.
BRMLTabEntry* TabEntry(SceneObject& seat, const Services& services, float upperY, float lowerY, float fontSize,
                       Vector2 bubbleSize) {
    // The one-unit holders only give the parts a common origin at the seat's centre. The heights
    // passed in are measured from there.
    SceneObject& holder = Holder(seat, "TabEntry", {0, 0}, {1, 1});
    auto* canvas = holder.AddComponent<platform::Canvas>();
    canvas->SetSortingOrder(kEntrySortingOrder);
    auto* entry = holder.AddComponent<BRMLTabEntry>(services);
    entry->canvas = canvas;
    SceneObject& ui = Holder(holder, "UI", {0, 0}, {1, 1});
    entry->UI = &ui;
    // Builds one bubble and hands its parts back through the three handle references, so the upper
    // and lower sides share the same construction. The sign of y decides on which side of the seat
    // the line runs.
    auto bubble = [&](const char* name, float y, platform::Handle<SceneObject>& bubb,
                      platform::Handle<LineAnimation>& lineOut, platform::Handle<WaitThenFade>& fadeOut) {
        // The line reaches from the seat's centre to the near edge of the bubble. For y 118 and a
        // bubble 30 high it is 118 - 15 = 103 long and centred at 59 - 7.5 = 51.5, so it spans 0
        // to 103.
        const float lineLength = std::fabs(y) - bubbleSize.y / 2;
        SceneObject& line =
            Picture(ui, std::string(name) + "Line", {0, y / 2 - (y > 0 ? bubbleSize.y / 4 : -bubbleSize.y / 4)},
                    {3, lineLength}, stageart::RoundedBox(4, 16, 1))
                ->Object();
        auto* growth = line.AddComponent<LineAnimation>();
        // Both sizes keep the width of 3, so LineAnimation changes only the length.
        growth->Zeroed = {3, 0};
        growth->Full = {3, lineLength};
        lineOut = growth;
        // The line and the bubble's background are listed as colour targets and the label is not,
        // so the name keeps its ink colour when these are tinted.
        entry->ColorTargets.emplace_back(line.GetComponent<platform::Image>());
        platform::Image* back = Picture(ui, std::string(name) + "Bubb", {0, y}, bubbleSize,
                                        stageart::RoundedBox(int(bubbleSize.x), int(bubbleSize.y), 8));
        SceneObject& b = back->Object();
        entry->ColorTargets.emplace_back(back);
        entry->Nicks.emplace_back(Caption(b, "Nick", {0, 0}, bubbleSize - Vector2{8, 2}, "", fontSize));
        auto* group = b.AddComponent<platform::CanvasGroup>();
        auto* fade = b.AddComponent<WaitThenFade>();
        fade->Target = group;
        fade->WaitTime = 6.0f;
        fade->FadeTime = 0.25f;
        fadeOut = fade;
        bubb = &b;
        // The bubble and the UI object above it both start inactive. Both have to be activated
        // before a name shows.
        b.SetActive(false);
    };
    bubble("Upper", upperY, entry->UpperBubb, entry->UpperLine, entry->UpperFade);
    bubble("Lower", lowerY, entry->LowerBubb, entry->LowerLine, entry->LowerFade);
    ui.SetActive(false);
    return entry;
}

FrontShip* BuildFront(SceneObject& parent, const Services& services, const RoyaleShipsLayout& layout,
                      ShipManager& manager, bool mobile) {
    // Eight seats give 140 * 8 + 40 = 1160, which fits the 1280 canvas. Seats are 120 wide, so 20
    // units stay free between neighbours.
    const float seatGap = 140, width = seatGap * float(layout.seatsPerShip) + 40;
    SceneObject& ship = Holder(parent, "FrontShip", {0, -235}, {width, 210});
    Picture(ship, "Hull", {0, 0}, {width, 210}, stageart::RoundedBox(int(width), 210, 36), kHull);
    auto* front = ship.AddComponent<FrontShip>();
    front->shipManager = &manager;
    // The canvas ends at -360, so this point lies well below its lower edge.
    front->MoveAwayPosition = {0, -900};
    for (int j = 0; j < layout.seatsPerShip; ++j) {
        // Centres the row on the ship. With eight seats the first is at -3.5 * 140 = -490 and the
        // last at 490; an odd count puts the middle seat at 0.
        const float x = (float(j) - float(layout.seatsPerShip - 1) / 2) * seatGap;
        SceneObject& seatObject = Holder(ship, "Seat" + std::to_string(j), {x, 0}, {120, 170});
        auto* seat = seatObject.AddComponent<FrontShipSlot>(services);
        Picture(seatObject, "Frame", {0, 0}, {120, 170}, stageart::RoundedBox(120, 170, 18), kSeatFrame);
        // The client's placed character fills the area.
        SceneObject& characterArea = Holder(seatObject, "Character", {0, -5}, {90, 120});
        auto* figure = characterArea.AddComponent<BRSeatCharacter>(services);
        auto* animation = characterArea.AddComponent<MLBRCharAnimation>(services);
        // Set only after the component was added, so a LoadID that ran while adding it found no
        // player and registered nothing. Registration needs LoadID to run again once the seat
        // names one.
        animation->PlayerID = &seatObject;
        seat->CharacterPlacer = figure;
        // Size and corner radius repeat those of the frame, so the shade covers the seat exactly.
        // A change to one needs the same change to the other.
        seat->Darkness.emplace_back(
            &Picture(seatObject, "Darkness", {0, 0}, {120, 170}, stageart::RoundedBox(120, 170, 18), kShade)->Object());
        // Both thumbs occupy the same spot, so the seat has room for one of them at a time.
        platform::Image* up =
            Picture(seatObject, "ThumbsUp", {36, 62}, {40, 40}, stageart::Disc(40), {0.25f, 0.8f, 0.35f, 1});
        Caption(up->Object(), "Mark", {0, 0}, {40, 40}, "+", 30, Color::White());
        platform::Image* down =
            Picture(seatObject, "ThumbsDown", {36, 62}, {40, 40}, stageart::Disc(40), {0.9f, 0.25f, 0.25f, 1});
        Caption(down->Object(), "Mark", {0, 0}, {40, 40}, "-", 34, Color::White());
        seat->ThumbsUp = &up->Object();
        seat->ThumbsDown = &down->Object();
        // The seat keeps both pictures, and the image below begins with the first.
        seat->Ejector1 = stageart::RoundedBox(100, 24, 6, {0.5f, 0.52f, 0.58f, 1});
        seat->Ejector2 = stageart::RoundedBox(100, 24, 6, {1.0f, 0.55f, 0.15f, 1});
        platform::Image* ejector = Picture(seatObject, "Ejector", {0, 104}, {100, 24}, seat->Ejector1);
        seat->Ejector = &platform::RectTransform::Of(ejector->Object());
        seat->EjectorImg = ejector;
        // The ejector is built at height 104, so this target lies 64 units lower.
        seat->EjectorDownTarget = {0, 40};
        // Phones leave the handle empty because their names go into the list built by
        // BuildRoyaleShips. On the desktop the upper bubble spans 103 to 133, clear of the frame's
        // top at 85, while the lower one lies over the seat.
        if (!mobile) seat->TabEntry = TabEntry(seatObject, services, 118, -48, 18, {112, 30});
        front->Slots.emplace_back(seat);
        // Comes last for each seat, when its character, thumbs, ejector and tab entry are all in
        // place.
        seat->Initialise();
    }
    // Runs once after the loop, when Slots holds every seat of the ship.
    front->SetUpSeats();
    return front;
}

BackShip* BuildBack(SceneObject& parent, SceneObject& wires, const Services& services, const RoyaleShipsLayout& layout,
                    ShipManager& manager, platform::RectTransform& judge, int index, bool mobile) {
    // The arc is measured from the middle ship. With seven ships the middle is 3, so ship 0 stands
    // at x -528 and y 250 - 66 = 184, and ship 3 at x 0 and y 250.
    const float middle = float(layout.backShips - 1) / 2;
    const float x = (float(index) - middle) * 176, y = 250 - 22 * std::fabs(float(index) - middle);
    // Rounds up so that two rows always suffice: eight seats make 4 and 4, seven make 4 and 3. A
    // shorter second row keeps the columns of the first and is not centred.
    const int perRow = (layout.seatsPerShip + 1) / 2;
    // Four seats in a row give 164, which leaves 12 units between hulls set 176 apart. Wider seats
    // or a smaller spacing would make the ships overlap.
    const float width = 36 * float(perRow) + 20;
    SceneObject& ship = Holder(parent, "BackShip" + std::to_string(index), {x, y}, {width, 84});
    Picture(ship, "Hull", {0, 0}, {width, 84}, stageart::RoundedBox(int(width), 84, 20), kBackHull);
    auto* back = ship.AddComponent<BackShip>();
    back->shipManager = &manager;
    back->isMobile = mobile;
    // Scaling x spreads the ships as they leave: ship 0 goes from -528 to -844.8. The height of
    // 700 is above the canvas edge at 360.
    back->MoveAwayPosition = {x * 1.6f, 700};
    for (int j = 0; j < layout.seatsPerShip; ++j) {
        // With four per row, seat 5 falls in row 1, column 1, which puts it at x (1 - 1.5) * 36 =
        // -18 and y -18.
        const int row = j / perRow, column = j % perRow;
        const float sx = (float(column) - float(perRow - 1) / 2) * 36, sy = row == 0 ? 16 : -18;
        SceneObject& seatObject = Holder(ship, "Seat" + std::to_string(j), {sx, sy}, {32, 32});
        auto* seat = seatObject.AddComponent<BackShipSlot>(services);
        Picture(seatObject, "Socket", {0, 0}, {32, 32}, stageart::Disc(32), {0.3f, 0.34f, 0.44f, 1});
        // Ten units wider than the socket, so a coloured halo shows as a rim of 5 around it. It
        // starts both transparent and inactive, so showing it takes a colour as well as
        // activation.
        platform::Image* halo = Picture(seatObject, "Halo", {0, 0}, {42, 42}, stageart::Disc(42), {0, 0, 0, 0});
        halo->Object().SetActive(false);
        seat->Halo = halo;
        seat->CharAvatar = Picture(seatObject, "Avatar", {0, 0}, {28, 28}, stageart::Disc(48));
        // Even seats get their name above and odd seats below, which spreads the names over two
        // sides. Subtracting sy cancels the row offset, so bubbles of both rows line up at 66 or
        // -66 from the ship's centre: 16 + 50 and -18 + 84 both give 66.
        const bool upper = j % 2 == 0;
        if (!mobile)
            seat->TabEntry = TabEntry(seatObject, services, upper ? 66 - sy : 0, upper ? 0 : -66 - sy, 13, {74, 22});
        back->Slots.emplace_back(seat);
    }
    // Matches the hull's size and corner radius, so the overlay covers the whole ship including
    // its seats. The canvas group lets its opacity be changed without touching the image colour.
    platform::Image* dark =
        Picture(ship, "Dark", {0, 0}, {width, 84}, stageart::RoundedBox(int(width), 84, 20), kShade);
    back->DarkOverlay = dark->Object().AddComponent<platform::CanvasGroup>();

    // The data wire: white segments (the pulses and the burn-out tint them) from the
    // ship's keel toward the judge, and the connector plug that Connect carries over.
    const Vector2 from{x, y - 42};
    // The judge, the ships and the Wires holder share one parent, and that holder sits at its
    // origin, so these positions can be mixed without conversion. Moving the Wires holder would
    // shift the wires away from both ends.
    const platform::Vector3 to3 = judge.LocalPosition();
    // The judge's disc has a radius of 35, so 40 above its centre ends the wire 5 units over the
    // rim.
    const Vector2 to{to3.x, to3.y + 40};
    SceneObject& wire = Holder(wires, "Wire" + std::to_string(index), from, {1, 1});
    constexpr int kSegments = 9;
    for (int s = 0; s < kSegments; ++s) {
        // The half step keeps the dots off both ends: t runs from 1/18 to 17/18. Positions are
        // relative to the wire object, which already stands at the ship's keel, so only the
        // difference of the two ends is scaled.
        const float t = (float(s) + 0.5f) / float(kSegments);
        platform::Image* segment =
            Picture(wire, "Segment" + std::to_string(s), (to - from) * t, {7, 7}, stageart::Disc(8));
        // The collision circle of 3.5 is half the segment's 7 units. Without a physics world the
        // dots stay where they are placed.
        if (layout.physics != nullptr) {
            auto* body = segment->Object().AddComponent<RigidBody2D>(*layout.physics, BodyType2D::Dynamic);
            body->SetCircle({0, 0}, 3.5f);
            segment->Object().AddComponent<GravityVariance>(services);
        }
    }
    platform::Image* plug = Picture(wire, "Connector", {0, 0}, {14, 14}, stageart::RoundedBox(14, 14, 3));
    // The effect gathers the images under the wire when it starts, so segments and plug must be in
    // place by then. An image added later would neither pulse nor burn.
    auto* effect = wire.AddComponent<DataWireDestruct>(services);
    effect->ShiftConnector = &platform::RectTransform::Of(plug->Object());
    back->DataWireEffect = effect;
    back->ConnectorTarget = &judge;
    back->ConnectorParent = &judge;
    // Hidden at first; until the wire is activated, pulse requests to it do nothing.
    wire.SetActive(false);
    // The seats wait for this loop so that the overlay, wire and connector are already set on the
    // ship. SetUpSeats follows once every seat is initialised.
    for (auto& seat : back->Slots)
        if (BackShipSlot* s = seat.Get()) s->Initialise();
    back->SetUpSeats();
    return back;
}

CircuitLightMover* Circuit(SceneObject& parent, const Services& services, Vector2 centre,
                           const std::vector<std::vector<Vector2>>& paths) {
    SceneObject& holder = Holder(parent, "Circuit", centre, {1, 1});
    auto* mover = holder.AddComponent<CircuitLightMover>(services);
    int p = 0;
    for (const auto& points : paths) {
        // The points become children of the path because CircuitLightMover walks a path's children
        // in order. Traces and the dot hang on the outer holder instead; under the path they would
        // be taken for waypoints.
        SceneObject& path = Holder(holder, "Path" + std::to_string(p++), {0, 0}, {1, 1});
        for (std::size_t i = 0; i < points.size(); ++i) {
            Holder(path, "Point" + std::to_string(i), points[i], {1, 1});
            if (i > 0) {
                const Vector2 a = points[i - 1], b = points[i];
                // Neighbouring points have to share an x or a y. From (-120, 60) to (-40, 60) this
                // gives a bar of 84 by 4 centred at (-80, 60), and the extra 4 closes the corners.
                // A diagonal pair would come out as a filled rectangle.
                const Vector2 size{std::fabs(b.x - a.x) + 4, std::fabs(b.y - a.y) + 4};
                Picture(holder, "Trace", (a + b) * 0.5f, size, stageart::RoundedBox(8, 8, 2), kCircuit);
            }
        }
        mover->Paths.emplace_back(&platform::RectTransform::Of(path));
    }
    platform::Image* dot = Picture(holder, "Dot", {0, 0}, {10, 10}, stageart::Disc(10), kDot);
    dot->Object().SetActive(false);
    mover->LightDot = &platform::RectTransform::Of(dot->Object());
    // Run applies this once per frame, so it is a distance per frame and not per second.
    mover->Speed = 3.0f;
    return mover;
}

BRMLTabEntry_M* PhoneRow(SceneObject& list) {
    // Counted before the new row is added: the first lands at 300, the second at 256. Any other
    // child of the list would push the rows down by 44.
    const float y = 300 - 44 * float(list.ChildCount());
    SceneObject& row = Holder(list, "Row", {0, y}, {210, 40});
    auto* entry = row.AddComponent<BRMLTabEntry_M>();
    entry->OtherBG = stageart::RoundedBox(210, 40, 10, {0.85f, 0.88f, 0.95f, 1});
    entry->OwnBG = stageart::RoundedBox(210, 40, 10, {1.0f, 0.88f, 0.45f, 1});
    entry->DCBG = stageart::RoundedBox(210, 40, 10, {0.5f, 0.5f, 0.55f, 1});
    entry->BG = Picture(row, "BG", {0, 0}, {210, 40}, entry->OtherBG);
    entry->ColorHead = Picture(row, "ColorHead", {-82, 0}, {32, 32}, stageart::Disc(40));
    entry->GSHead = Picture(row, "GSHead", {-82, 0}, {32, 32}, stageart::Disc(40));
    entry->Nick = Caption(row, "Nick", {18, 0}, {150, 34}, "", 20);
    platform::Label* out = Caption(row, "Out", {86, 0}, {30, 34}, "x", 22, {0.8f, 0.15f, 0.15f, 1});
    entry->EnableOnDC = &out->Object();
    // The mark is built hidden, and the entry holds its object as EnableOnDC to switch it on.
    out->Object().SetActive(false);
    return entry;
}

}  // namespace

// The pointers in the result are borrowed. The components belong to the objects built under root
// and are valid only while those exist.
RoyaleShips BuildRoyaleShips(SceneObject& root, Services services, const RoyaleShipsLayout& layout) {
    // Read once and passed on, so that the seats' desktop entries and the phone list below can
    // never both be built or both be missing.
    const bool mobile = GlobalVars::IsMobile();
    RoyaleShips built;
    SceneObject& scene = Holder(root, "RoyaleShips", {0, 0}, {1280, 720});
    boxwidgets::Fill(scene);
    Picture(scene, "Space", {0, 0}, {1280, 720}, stageart::RoundedBox(16, 16, 0), kSpace);
    if (layout.circuits) {
        built.circuits.push_back(
            Circuit(scene, services, {-470, -20},
                    {{{-120, 60}, {-40, 60}, {-40, -40}, {60, -40}}, {{-120, -80}, {0, -80}, {0, 20}, {90, 20}}}));
        // The mirror image of the left circuit: the centre and each x change sign while the
        // heights stay the same.
        built.circuits.push_back(
            Circuit(scene, services, {470, -20},
                    {{{120, 60}, {40, 60}, {40, -40}, {-60, -40}}, {{120, -80}, {0, -80}, {0, 20}, {-90, 20}}}));
    }
    // Judge, wires and ships sit together under this object so the phone zoom can move and scale
    // them as one. The background, circuits and player list stay outside it.
    SceneObject& ships = Holder(scene, "Ships", {0, 0}, {1280, 720});
    // Has to exist before the back ships, because BuildBack reads its position to lay the wires.
    SceneObject& judge = Holder(ships, "JudgePoint", {0, 30}, {70, 70});
    Picture(judge, "Core", {0, 0}, {70, 70}, stageart::Disc(70), {0.55f, 0.35f, 0.85f, 1});
    built.judge = &judge;
    SceneObject& wires = Holder(ships, "Wires", {0, 0}, {1, 1});

    // Created before the ships, since each of them keeps the manager's address.
    auto* manager = ships.AddComponent<ShipManager>(services);
    built.manager = manager;
    for (int i = 0; i < layout.backShips; ++i) {
        BackShip* back =
            BuildBack(ships, wires, services, layout, *manager, platform::RectTransform::Of(judge), i, mobile);
        manager->BackShips.emplace_back(back);
        built.back.push_back(back);
    }
    built.front = BuildFront(ships, services, layout, *manager, mobile);
    manager->Front = built.front;
    if (layout.hover) {
        for (BackShip* back : built.back) back->Object().AddComponent<ShipHover>(services);
        auto* hover = built.front->Object().AddComponent<ShipHover>(services);
        // Only the front ship gets its own radius; the back ships keep the component's default.
        hover->hoverRadius = 1.0f;
    }

    if (mobile) {
        SceneObject& list = Holder(scene, "TabList", {520, 0}, {220, 680});
        auto* tab = list.AddComponent<BRMLTab_M>(services);
        tab->Parent = &list;
        // Rows are made when the tab asks for one, and PhoneRow picks the place from the number
        // already in the list.
        tab->Proto = [](SceneObject& parent) { return PhoneRow(parent); };
        built.tabM = tab;
        auto* zoom = scene.AddComponent<ScaleShips_M>(services);
        zoom->Ships = &platform::RectTransform::Of(ships);
        zoom->TargetPos = {0, -60, 0};
        zoom->TargetScale = {1.25f, 1.25f, 1};
        zoom->UI = &list;
        built.zoom = zoom;
    } else {
        SceneObject& overlay = Holder(scene, "BRMLTab", {0, 0}, {1280, 720});
        auto* tab = overlay.AddComponent<BRMLTab>(services);
        SceneObject& ui =
            Picture(overlay, "UI", {0, 0}, {1280, 720}, stageart::RoundedBox(16, 16, 0), {0.0f, 0.0f, 0.05f, 0.45f})
                ->Object();
        // Only the child is hidden. The tab component sits on the overlay above it, which stays
        // active.
        ui.SetActive(false);
        tab->UI = &ui;
        built.tab = tab;
    }
    return built;
}

}  // namespace scrivora
