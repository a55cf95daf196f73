#pragma once
// The get-ready sequence before a Chain drawing or guessing turn: the hanging paper shows
// a text, three sheets fly off one after another with a whoosh each, then a disappear
// sound, the completion callback and the component hides. Each step waits TimePerStep
// seconds of game time (2.8 s in all by default). Hide stops it without the callback.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "match/getready/PaperFlyAwayAnim.h"
#include "match/prompts/PromptServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"

namespace scrivora {

class GetReady final : public platform::Component {
public:
    static constexpr float kVolume = 0.5f;

    platform::Handle<platform::Label> HangingPaperText;
    std::vector<platform::Handle<PaperFlyAwayAnim>> FlyAwayAnim;
    std::vector<std::string> Wooshes{"Whoosh1", "Whoosh2", "Whoosh3"};
    std::string Disappear = "Disappear";
    float TimePerStep = 0.7f;
    const MatchScreenServices* Services = nullptr;

    void Play(const std::string& text, std::function<void()> onComplete);
    void Hide();
    bool IsActive() const;

    // Builds the paper and three sheets under `parent` (over the canvas), hidden.
    static GetReady* Build(platform::SceneObject& parent, const MatchScreenServices& services);

private:
    platform::TimedStep Sequence(std::string text, std::function<void()> onComplete);
};

}  // namespace scrivora
