#pragma once
// The ending slides' pictures: each kept drawing of the match drawn from its strokes into
// its slide (through a stroke area of its own) under the word it was drawn from; another
// player's drawing sits behind the content moderation's cover, so it stays hidden while
// image moderation applies and can be looked at in the moderation panel.
#include <functional>
#include <string>

#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawingContainerLookup;
class DrawingContext;
class MatchContext;
struct EndingHooks;

// `drawing`, `match` (the client's, whose moderation covers the pictures) and `store` (the
// client's drawings the slides show) must outlive the match scenes; `localId` answers the local
// account id (whose drawings are never covered), by default the running match's;
// `canvasColour` the pictures' background, the client's last in-match canvas colour (empty: white).
void ConnectEndingPictures(EndingHooks& hooks, DrawingContext& drawing, MatchContext& match,
                           const DrawingContainerLookup& store, std::function<std::string()> localId = {},
                           std::function<platform::Color()> canvasColour = {});

}  // namespace scrivora
