#pragma once
// A moderation cover over a shown picture of another player: a ConModDrawing over the
// picture's strokes with the warning sign shown while they are hidden (pointing at it
// shows the picture in the moderation panel), and the picture's moderation calls bound to
// the cover.
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class ConModDrawing;

ConModDrawing& CoverPicture(platform::SceneObject& picture, platform::SceneObject& lines,
                            PictureModeration& moderation);

}  // namespace scrivora
