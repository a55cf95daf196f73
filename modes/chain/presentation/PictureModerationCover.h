#pragma once
// A moderation cover over a shown picture of another player: a ConModDrawing over the
// picture's strokes with the warning sign shown while they are hidden (pointing at it
// shows the picture in the moderation panel), and the picture's moderation calls bound to
// the cover. The cover is `match`'s client's.
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class ConModDrawing;
class MatchContext;

ConModDrawing& CoverPicture(platform::SceneObject& picture, platform::SceneObject& lines, PictureModeration& moderation,
                            MatchContext& match);

}  // namespace scrivora
