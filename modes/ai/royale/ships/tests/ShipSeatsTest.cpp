// Seats, results and character animations on the real ships, the clock stepped (every
// random delay is the middle of its range): thumbs up for four seconds; the front ejector
// lowering, blinking three times and darkening the seat; a back seat's tilt and sink; the
// wire of a back ship burning after its last player is ejected and staying while others
// remain; dark and light fades, Connect, the green and red pulses, the fly-away; and the animation
// registry (everyone, one id, back to the previous animation, no track, entries dropped
// on Clear).
#include <gtest/gtest.h>

#include <cmath>

#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "platform/ui/Canvas.h"

namespace scrivora {
namespace {

using ships_test::P;
using ships_test::ShipsRig;

platform::Vector3 World(platform::SceneObject& o) { return platform::RectTransform::Of(o).Position(); }

bool White(const platform::Image& image) { return image.color == platform::Color::White(); }

TEST(ShipSeats, ThumbsUpFlickersOnAndGoesAfterFourSeconds) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1)}, 1);
    FrontShipSlot& seat = rig.Front(1);
    seat.SetCorrect(true);
    rig.Seconds(0.55);
    EXPECT_TRUE(seat.ThumbsUp->ActiveSelf());
    EXPECT_FALSE(seat.ThumbsDown->ActiveSelf());
    rig.Seconds(3.3);
    EXPECT_TRUE(seat.ThumbsUp->ActiveSelf());
    rig.Seconds(0.3);
    EXPECT_FALSE(seat.ThumbsUp->ActiveSelf());
}

TEST(ShipSeats, TheEjectorLowersBlinksThreeTimesAndDarkensTheSeat) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1)}, 1);
    FrontShipSlot& seat = rig.Front(1);
    platform::SceneObject& ejector = seat.Ejector->Object();
    const platform::Vector2 home = seat.Ejector->AnchoredPosition();
    rig.Manager().RemovePlayers({"f"});
    rig.Seconds(1.9);  // the random wait is 2 s
    EXPECT_TRUE(seat.ThumbsDown->ActiveSelf());
    EXPECT_FALSE(ejector.ActiveSelf());
    EXPECT_TRUE(rig.sounds.empty());
    rig.Seconds(0.15);
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"br_steam_release@0.4"}));
    EXPECT_TRUE(ejector.ActiveSelf());
    rig.Seconds(0.4);
    EXPECT_EQ(seat.Ejector->AnchoredPosition(), seat.EjectorDownTarget);

    int blinks = 0;
    double darkAt = -1;
    auto sprite = seat.EjectorImg->GetSprite();
    for (int frame = 0; frame < 170; ++frame) {
        rig.Frames(1);
        const auto now = seat.EjectorImg->GetSprite();
        if (now != sprite && now == seat.Ejector2) ++blinks;
        sprite = now;
        if (darkAt < 0 && !seat.CharacterPlacer->Object().ActiveSelf()) darkAt = rig.scene.runtime.Time();
    }
    EXPECT_EQ(blinks, FrontShipSlot::BLINK_TIMES);
    EXPECT_NEAR(darkAt, 2.45 + 0.5 + FrontShipSlot::BLINK_FREQ, 0.1);  // the first switch back
    EXPECT_TRUE(seat.Darkness[0]->ActiveSelf());
    EXPECT_EQ(seat.CharacterPlacer->Tint, seat.DarkColor);
    EXPECT_FALSE(seat.ThumbsDown->ActiveSelf());
    EXPECT_FALSE(ejector.ActiveSelf());
    EXPECT_EQ(seat.Ejector->AnchoredPosition(), home);
    // Still taken until the next sync releases it.
    EXPECT_TRUE(seat.Assigned);
    EXPECT_EQ(seat.PlayerID(), "f");
    rig.Manager().ConfigureShips({P("me", 1)}, 1);
    EXPECT_FALSE(seat.Assigned);
}

TEST(ShipSeats, ABackSeatTiltsSinksAndEmptiesWhileTheWireStays) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("a", 2), P("b", 2)}, 1);
    BackShipSlot& seat = rig.Back(0, 0);
    auto& avatar = platform::RectTransform::Of(seat.CharAvatar->Object());
    const platform::Vector3 home = avatar.LocalPosition();
    rig.Manager().RemovePlayers({"a"});
    rig.Seconds(0.55);
    EXPECT_EQ(seat.Halo->color, seat.IncorrectColor);
    rig.Seconds(2.85);
    EXPECT_EQ(avatar.LocalEulerAngles().z, 0.0f);
    rig.Seconds(1.2);  // the sink runs from 3.5 to 4.5 s
    EXPECT_FLOAT_EQ(avatar.LocalEulerAngles().z, -67.5f);
    EXPECT_FLOAT_EQ(avatar.LocalPosition().y, home.y - BackShipSlot::kSinkUnits);
    EXPECT_EQ(seat.Halo->color.a, 0.0f);
    EXPECT_TRUE(seat.Assigned);
    rig.Seconds(1.6);
    EXPECT_FALSE(seat.Assigned);
    EXPECT_FALSE(seat.CharAvatar->Object().ActiveSelf());
    EXPECT_FALSE(rig.ships.back[0]->IsDark);
    EXPECT_NE(rig.ships.back[0]->DataWireEffect.Get(), nullptr);
    // The next player on this seat sits upright in its place again.
    rig.Manager().ConfigureShips({P("me", 1), P("b", 2), P("c", 2)}, 1);
    EXPECT_EQ(seat.PlayerID(), "c");
    EXPECT_EQ(avatar.LocalPosition(), home);
    EXPECT_EQ(avatar.LocalEulerAngles().z, 0.0f);
}

TEST(ShipSeats, ConnectPulsesAndTheLastEjectionBurnsTheWire) {
    ShipsRig rig;
    BackShip& ship = *rig.ships.back[0];
    ship.Connect();  // dark: nothing
    EXPECT_FALSE(ship.DataWire()->ActiveSelf());
    rig.Manager().ConfigureShips({P("me", 1), P("c", 3)}, 1);
    EXPECT_FALSE(ship.IsDark);
    rig.Seconds(0.25);
    EXPECT_NEAR(ship.DarkAlpha, 0.5f, 0.05f);
    rig.Seconds(0.3);
    EXPECT_EQ(ship.DarkAlpha, 0.0f);

    ship.Connect();
    EXPECT_TRUE(ship.DataWire()->ActiveSelf());
    platform::RectTransform* plug = ship.Connector();
    rig.Seconds(2.4);  // 0.25 s wait, 2 s travel
    const platform::Vector3 at = World(plug->Object()), judge = World(*rig.ships.judge);
    EXPECT_NEAR(at.x, judge.x, 0.01);
    EXPECT_NEAR(at.y, judge.y, 0.01);
    EXPECT_EQ(plug->Object().Parent(), rig.ships.judge);
    auto* canvas = plug->Object().GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), BackShip::kConnectorSortingOrder);

    // Green runs from the ship's end (hierarchy order), red from the connector.
    DataWireDestruct& wire = *ship.DataWireEffect.Get();
    const auto& graphics = wire.Graphics();
    ASSERT_EQ(graphics.size(), 10u);
    platform::Image& first = *graphics.back().Get();  // Segment0
    platform::Image& last = *graphics.front().Get();  // the connector
    ship.PulseGreen();
    rig.Seconds(0.55);
    EXPECT_FALSE(White(first));
    EXPECT_TRUE(White(last));
    rig.Seconds(1.5);
    EXPECT_TRUE(White(first));
    ship.PulseRed();
    rig.Seconds(0.55);
    EXPECT_TRUE(White(first));
    EXPECT_FALSE(White(last));
    rig.Seconds(1.5);

    // The last player ejected: the ship goes dark and its wire burns away.
    rig.Manager().RemovePlayers({"c"});
    rig.Seconds(5.9);
    EXPECT_NE(ship.DataWireEffect.Get(), nullptr);
    rig.Seconds(0.2);
    EXPECT_TRUE(ship.IsDark);
    EXPECT_EQ(ship.DataWireEffect.Get(), nullptr);
    platform::Handle<platform::Image> firstHandle(&first);
    rig.Seconds(1.5);
    EXPECT_EQ(firstHandle.Get(), nullptr);
    for (const auto& w : DataWireDestruct::AllWires(*rig.services)) EXPECT_NE(w.Get(), &wire);
    ship.PulseGreen();  // nothing left to pulse
    rig.Frames(2);
}

TEST(ShipSeats, WireSegmentsFloatUntilTheWireBurns) {
    PhysicsWorld2D world;
    RoyaleShipsLayout layout = ShipsRig::NoMotion();
    layout.physics = &world;
    ShipsRig rig(layout);
    BackShip& ship = *rig.ships.back[0];
    rig.Manager().ConfigureShips({P("c", 3)}, 1);
    ship.Connect();
    rig.Seconds(1);
    const std::vector<RigidBody2D*> bodies = ship.DataWire()->GetComponentsInChildren<RigidBody2D>();
    ASSERT_EQ(bodies.size(), 9u);
    EXPECT_EQ(bodies[0]->BodyType(), BodyType2D::Dynamic);
    EXPECT_NE(bodies[0]->GravityScale(), 1.0f);  // varied every frame, within 0.01
    EXPECT_LE(std::fabs(bodies[0]->GravityScale()), 0.01f);
    std::vector<platform::Handle<RigidBody2D>> handles(bodies.begin(), bodies.end());
    rig.Manager().RemovePlayers({"c"});
    rig.Seconds(6.1);  // the burn-out began; no element is gone yet
    EXPECT_EQ(ship.DataWireEffect.Get(), nullptr);
    for (const auto& body : handles) {
        ASSERT_NE(body.Get(), nullptr);
        EXPECT_EQ(body->BodyType(), BodyType2D::Static);
    }
}

TEST(ShipSeats, PulsesNeedAnActiveWireAndGreenATakenSeat) {
    ShipsRig rig;
    BackShip& ship = *rig.ships.back[0];
    ship.PulseGreen();
    ship.PulseRed();
    rig.Seconds(1.1);
    EXPECT_FALSE(ship.DataWire()->ActiveSelf());
    rig.Manager().ConfigureShips({P("c", 3)}, 1);
    ship.Connect();
    rig.Seconds(2.5);
    rig.Manager().ConfigureShips({}, 1);  // empty again, the wire stays up
    ship.PulseGreen();
    rig.Seconds(1.2);
    for (const auto& g : ship.DataWireEffect->Graphics()) EXPECT_TRUE(White(*g.Get()));
}

TEST(ShipSeats, ShipsFlyAwayEasingInAndThenVanish) {
    ShipsRig rig;
    BackShip& ship = *rig.ships.back[0];
    auto& rect = platform::RectTransform::Of(ship.Object());
    const platform::Vector2 start = rect.AnchoredPosition();
    ship.MoveAwayAsync();
    rig.Seconds(3);
    // Ease-in-circ: at half the time well under half the way.
    const float half = (rect.AnchoredPosition().y - start.y) / (ship.MoveAwayPosition.y - start.y);
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.2f);
    rig.Seconds(3.1);
    EXPECT_EQ(rect.AnchoredPosition(), ship.MoveAwayPosition);
    EXPECT_FALSE(ship.Object().ActiveSelf());
}

TEST(CharacterAnimations, EveryoneOneIdAndBackToThePreviousAnimation) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1), P("g", 1)}, 1);
    auto anim = [&](int seat) { return rig.Front(seat).CharacterPlacer->Animation; };
    EXPECT_EQ(MLBRCharAnimation::Entries(*rig.services).size(), 3u);

    MLBRCharAnimation::DoAnim(*rig.services, CharacterAnim::Draw, false, true, 0);
    EXPECT_EQ(anim(0), CharacterAnim::Idle);
    rig.Frames(1);  // no variation: everyone on the next frame
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(anim(seat), CharacterAnim::Draw);
    rig.Seconds(2.05);  // the Idle that was playing lasts 2 s
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(anim(seat), CharacterAnim::Idle);

    MLBRCharAnimation::DoAnim(*rig.services, "f", CharacterAnim::Win_StartThenLoop, false, true, 0.4f);
    MLBRCharAnimation::DoAnim(*rig.services, "nobody", CharacterAnim::Draw, false, true, 0);
    rig.Seconds(0.1);
    EXPECT_EQ(anim(1), CharacterAnim::Idle);
    rig.Seconds(0.15);  // the random delay is 0.2 s
    EXPECT_EQ(anim(1), CharacterAnim::Win_StartThenLoop);
    EXPECT_EQ(anim(0), CharacterAnim::Idle);
    EXPECT_EQ(anim(2), CharacterAnim::Idle);

    // Released seats drop their entries; a destroyed character is skipped.
    rig.Manager().ConfigureShips({P("me", 1), P("g", 1)}, 1);
    EXPECT_EQ(MLBRCharAnimation::Entries(*rig.services).count("f"), 0u);
    platform::SceneObject::DestroyImmediate(&rig.Front(2).CharacterPlacer->Object());
    EXPECT_EQ(MLBRCharAnimation::Entries(*rig.services).count("g"), 0u);
    MLBRCharAnimation::DoAnim(*rig.services, CharacterAnim::Draw, false, true, 0);
    rig.Frames(1);
    EXPECT_EQ(anim(0), CharacterAnim::Draw);
}

// The way back to the previous animation lasts one run of it as the catalogue times it.
TEST(CharacterAnimations, TheWayBackTakesTheCataloguesLengthOfThePreviousAnimation) {
    ShipsRig rig;
    rig.services->animationSeconds = [](CharacterAnim anim) { return anim == CharacterAnim::Idle ? 0.5f : 3.0f; };
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1)}, 1);
    MLBRCharAnimation::DoAnim(*rig.services, "f", CharacterAnim::Think, false, true, 0);
    rig.Frames(1);
    EXPECT_EQ(rig.Front(1).CharacterPlacer->Animation, CharacterAnim::Think);
    rig.Seconds(0.55);
    EXPECT_EQ(rig.Front(1).CharacterPlacer->Animation, CharacterAnim::Idle);
    EXPECT_EQ(rig.placements.back(), "char-f:Idle") << "the placed character went back too";
}

class NamedPlayer final : public platform::Component, public IHasPlayerID {
public:
    std::string PlayerID() const override { return "solo"; }
};

TEST(CharacterAnimations, WithoutATrackTheNewAnimationStays) {
    ShipsRig rig;
    platform::SceneObject* pod = platform::SceneObject::Create(rig.scene.runtime, "Pod", rig.root);
    pod->AddComponent<NamedPlayer>();
    platform::SceneObject* display = platform::SceneObject::Create(rig.scene.runtime, "Display", pod);
    auto* figure = display->AddComponent<BRSeatCharacter>(rig.services);
    auto* animation = display->AddComponent<MLBRCharAnimation>(rig.services);
    animation->PlayerID = pod;
    animation->LoadID();
    ASSERT_EQ(MLBRCharAnimation::Entries(*rig.services).count("solo"), 1u);
    EXPECT_FALSE(figure->Playing());
    MLBRCharAnimation::DoAnim(*rig.services, "solo", CharacterAnim::Win_StartThenLoop, false, true, 0);
    rig.Seconds(5);
    EXPECT_EQ(figure->Animation, CharacterAnim::Win_StartThenLoop);
}

}  // namespace
}  // namespace scrivora
