#pragma once
// The ceremony's three podiums, one per entry count: one place in the middle, two side by
// side, or the classic three (second on the left, third on the right). Each is its own
// scene object; the ceremony switches on the one its entry count needs. Each derives from
// the smaller one and adds a place, so the reveal and the place lookup are shared.
#include <functional>
#include <optional>
#include <string>

#include "match/ending/EndingHooks.h"
#include "match/ending/EndingPlayerInfo.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

// A medal: gold, silver or bronze with its rank text (large on the podium, small in rows).
struct EndingAwardMedal {
    enum class Rank { First = 1, Second = 2, Third = 3 };
    bool IsSmall = false;
    platform::Handle<platform::Image> Image;
    platform::Handle<platform::Label> Text;
    int MedalType = 1;

    static platform::Color ColourOf(int type);
    // Sets type, colour and text (FirstRank, SecondRank, ThirdRank, else "?").
    void SetRank(int rank, bool small, const EndingHooks& hooks);
};

// One podium place.
struct EndingPedestalAvatar {
    platform::Handle<platform::SceneObject> Root;
    platform::Handle<platform::SceneObject> CharacterArea;
    platform::Handle<platform::Image> Spotlight;
    platform::Handle<platform::Image> StreamServiceIcon;
    platform::Handle<platform::Label> Nick;
    platform::Handle<platform::Label> Score;
    bool CanBeStreamer = true;
    EndingAwardMedal Medal;
    std::optional<EndingPlayerInfo> PlayerInfo;
    std::string Character;
    int ShownRank = 0;
};

class OnePlayerPedestal : public platform::Component {
public:
    // Plays the place's clip, lights it and shows its character (the ceremony's hooks).
    using RevealPlace = std::function<void(int place, EndingPedestalAvatar& avatar)>;

    float TimeWithPersonInSpotlight = 3.0f;
    float TimeWithLightsOff = 0.5f;
    EndingPedestalAvatar AvatarFirst;

    virtual int PlaceCount() const { return 1; }
    // The place of rank position 1, 2 or 3; none beyond the podium's count.
    virtual EndingPedestalAvatar* Avatar(int place) { return place == 1 ? &AvatarFirst : nullptr; }
    // The reveal from the lowest place up; the lights stay off a moment before the first.
    virtual platform::TimedStep Animate(bool waitLightsOff, RevealPlace reveal);
};

class TwoPlayerPedestal : public OnePlayerPedestal {
public:
    EndingPedestalAvatar AvatarSecond;

    int PlaceCount() const override { return 2; }
    EndingPedestalAvatar* Avatar(int place) override {
        return place == 2 ? &AvatarSecond : OnePlayerPedestal::Avatar(place);
    }
};

class ThreePlayerPedestal : public TwoPlayerPedestal {
public:
    EndingPedestalAvatar AvatarThird;

    int PlaceCount() const override { return 3; }
    EndingPedestalAvatar* Avatar(int place) override {
        return place == 3 ? &AvatarThird : TwoPlayerPedestal::Avatar(place);
    }
};

}  // namespace scrivora
