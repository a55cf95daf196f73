#pragma once
// The steps every mode's match scene takes alike: the scene opens on the relay match with
// an event system and a main camera, the screens read the running match's settings, the
// own texts a player sends go through the content moderation, and the ending screen goes
// over the match with the ending chat. Each mode's scene builder keeps what it builds
// differently. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "match/ending/EndingHooks.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ISkiffMatchLink;
class MatchContext;
class RoundManager;

namespace platform {
class Runtime;
}

namespace mode_scene {

// The scene's relay match, or null (logged with the mode's name: the scene then builds
// nothing). With a match, the scene's pointer and keys: the previous scene's event system
// went with it.
std::shared_ptr<ISkiffMatchLink> OpenOnMatch(platform::Runtime& runtime,
                                             const std::function<std::shared_ptr<ISkiffMatchLink>()>& link,
                                             std::string_view modeName);

// The green light for a text the local player wrote itself, through the content moderation
// of `match`'s client (nothing while it has no manager).
std::function<void(const std::string&)> GreenLightThroughModeration(MatchContext& match);

// The camera that draws the strokes (world objects) on white behind the screens, unless
// the scene has a main camera already.
void EnsureMainCamera(platform::Runtime& runtime);

// The settings of the match behind `rm` while it runs, else null: a screen may outlive
// its match.
template <class TRoundManager>
const GameSpec* RunningSpec(const platform::Handle<TRoundManager>& rm) {
    const TRoundManager* manager = rm.Get();
    return manager != nullptr ? manager->RunningSpec() : nullptr;
}

// The pixel-art grid granularity of that match (1 without one).
template <class TRoundManager>
int RunningPixelGranularity(const platform::Handle<TRoundManager>& rm) {
    const GameSpec* spec = RunningSpec(rm);
    return spec != nullptr ? static_cast<int>(spec->PAGranularity) : 1;
}

// The ending screen over the match, with the ending chat unless the hooks bring their
// own; the player object starts it through the round manager's Ending().
void AddEndingScreen(platform::Runtime& runtime, const std::function<EndingHooks()>& endingHooks, RoundManager& rm);

}  // namespace mode_scene
}  // namespace scrivora
