// Plays an animation state and resumes the caller's timed step when it has played out.
#include "core/scene/AnimatorExt.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

platform::TimedStep AnimatorExt::PlayAndWait(IAnimator& animator, std::string animationName, int layer) {
    const bool blank = std::all_of(animationName.begin(), animationName.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) co_return;
    animator.SetEnabled(true);
    animator.Play(animationName, layer);
    co_await platform::EndOfFrame();
    // Built as a named local first: a lambda temporary inside the co_await expression is
    // mis-destroyed by g++ 12.
    std::function<bool()> finished = [&animator, name = animationName, layer] {
        return !animator.IsPlaying(name, layer);
    };
    co_await platform::WaitUntil(std::move(finished));
    co_await platform::EndOfFrame();
}

}  // namespace scrivora
