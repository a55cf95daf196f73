#pragma once
// The seats of the battle-royale ships and their round-result animations.
//   FrontShipSlot  a seat of the own ship: the full character, thumbs up or down, and a
//                  mechanical ejector that throws an eliminated player out (the seat stays
//                  taken, dark, until the next sync releases it)
//   BackShipSlot   a seat of a back ship: the small avatar with a coloured halo; an
//                  eliminated avatar tilts and sinks and the seat empties, which may darken
//                  the ship and burn its data wire
// Every result animation stops the seat's earlier one. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "modes/ai/royale/ships/ShipSlot.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class BRSeatCharacter;
class BackShip;

class FrontShipSlot final : public ShipSlot {
public:
    static constexpr float FLICKER_TIME = 0.5f;
    static constexpr float EJECTOR_DOWN_TIME = 0.4f;
    static constexpr int BLINK_TIMES = 3;
    static constexpr float BLINK_FREQ = 0.2f;
    static constexpr float kThumbsUpSeconds = 4.0f;
    static constexpr float kSteamVolume = 0.4f;

    using ShipSlot::ShipSlot;

    std::vector<platform::Handle<platform::SceneObject>> Darkness;
    platform::Handle<platform::RectTransform> Ejector;
    platform::Vector2 EjectorDownTarget;
    platform::Handle<platform::Image> EjectorImg;
    std::shared_ptr<const platform::Sprite> Ejector1, Ejector2;
    platform::Color DarkColor{0.25f, 0.25f, 0.3f, 1};
    platform::Handle<BRSeatCharacter> CharacterPlacer;
    platform::Handle<platform::SceneObject> ThumbsUp, ThumbsDown;
    std::string SteamRelease = "br_steam_release";

    // What the seat does once built: empty and dark, the ejector hidden.
    void Initialise();
    void Register(const std::string& nick, const std::string& id, const std::string& characterId) override;
    void Clear() override;
    void SetCorrect(bool correct) override;
    // Shows the seat lit with its character display (for scene tools).
    void SetForTest();

private:
    void ShowDark(bool dark);
    platform::TimedStep HideThumbsUpLater();
    platform::TimedStep Eject();
};

class BackShipSlot final : public ShipSlot {
public:
    static constexpr float kSinkUnits = 75.0f;
    static constexpr float kClearDelaySeconds = 1.5f;

    using ShipSlot::ShipSlot;

    platform::Color CorrectColor{0.3f, 1.0f, 0.45f, 1};
    platform::Color IncorrectColor{1.0f, 0.25f, 0.25f, 1};
    platform::Handle<platform::Image> Halo, CharAvatar;
    float GlowTransitionTime = 0.5f;
    float GlowWaitTime = 3.0f;

    BackShip* MyBackShip() const;
    bool IsBackSeat() const override { return true; }

    // What the seat does once built: empty; remembers the avatar's resting place.
    void Initialise();
    void Register(const std::string& nick, const std::string& id, const std::string& characterId) override;
    void Clear() override;
    void SetCorrect(bool correct) override;

private:
    void SetHalo(platform::Color colour);
    // The halo's colour from `from` to `to` over GlowTransitionTime, linearly.
    platform::TimedStep HaloTween(platform::Color from, platform::Color to);
    platform::TimedStep Glow();
    platform::TimedStep Eject();
    platform::Vector3 avatarHome_;
};

}  // namespace scrivora
