#pragma once
// Maps the game's character animations to the animation names a skeleton really has. The
// name map of each skeleton data is built once (per data hash) and shared by every view.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"
#include "core/scene/SkeletonAnimation.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class CharAnimController : public platform::Component {
public:
    enum class CharAnimation : std::int32_t {
        Correct = 0,  // the four plain results are fallbacks of their split variants
        Draw = 1,
        Emote = 2,
        Idle = 3,
        Idle2 = 4,
        Idle3 = 5,
        Lose = 6,
        Think = 7,
        Transition = 8,
        Win = 9,
        Wrong = 10,
        None = 11,  // an empty track
        Correct_Start = 12,
        Correct_Loop = 13,
        Correct_StartThenLoop = 14,
        Wrong_Start = 15,
        Wrong_Loop = 16,
        Wrong_StartThenLoop = 17,
        Win_Start = 18,
        Win_Loop = 19,
        Win_StartThenLoop = 20,
        Lose_Start = 21,
        Lose_Loop = 22,
        Lose_StartThenLoop = 23,
        LNY_bundle_anim = 24,
    };

    // The graphic, found on the same object on first use unless set.
    SkeletonView* AssocSkeletonDisplay = nullptr;

    // The name to play and true; "idle" and false when nothing suits.
    std::pair<std::string, bool> GetAnimName(CharAnimation animation);

    // The combined members: their start part (the loop part is one higher).
    static bool IsStartThenLoop(CharAnimation animation);
    static std::string LowerName(CharAnimation animation);

private:
    struct AnimationMap {
        // Lower-case name -> the skeleton's spelling, in the skeleton's order.
        std::vector<std::pair<std::string, std::string>> entries;
    };
    static const AnimationMap& MapFor(const SkeletonData& data);
};

template <>
struct EnumNames<CharAnimController::CharAnimation> {
    using A = CharAnimController::CharAnimation;
    static constexpr std::array<std::pair<A, std::string_view>, 25> kValues{{
        {A::Correct, "Correct"},
        {A::Draw, "Draw"},
        {A::Emote, "Emote"},
        {A::Idle, "Idle"},
        {A::Idle2, "Idle2"},
        {A::Idle3, "Idle3"},
        {A::Lose, "Lose"},
        {A::Think, "Think"},
        {A::Transition, "Transition"},
        {A::Win, "Win"},
        {A::Wrong, "Wrong"},
        {A::None, "None"},
        {A::Correct_Start, "Correct_Start"},
        {A::Correct_Loop, "Correct_Loop"},
        {A::Correct_StartThenLoop, "Correct_StartThenLoop"},
        {A::Wrong_Start, "Wrong_Start"},
        {A::Wrong_Loop, "Wrong_Loop"},
        {A::Wrong_StartThenLoop, "Wrong_StartThenLoop"},
        {A::Win_Start, "Win_Start"},
        {A::Win_Loop, "Win_Loop"},
        {A::Win_StartThenLoop, "Win_StartThenLoop"},
        {A::Lose_Start, "Lose_Start"},
        {A::Lose_Loop, "Lose_Loop"},
        {A::Lose_StartThenLoop, "Lose_StartThenLoop"},
        {A::LNY_bundle_anim, "LNY_bundle_anim"},
    }};
};

}  // namespace scrivora
