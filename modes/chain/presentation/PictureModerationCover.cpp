// Covers another player's picture with the moderation drawing and its warning sign while its
// strokes are hidden.
#include "modes/chain/presentation/PictureModerationCover.h"

#include "app/dialogs/BoxWidgets.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Puts a ConModDrawing on a picture, adds a hidden warning sign as large as the picture, and
// points the three hooks of `moderation` at the cover. DisplayedDrawnPicture reaches the cover
// through them when it configures a drawing. The size is read once, here, so the picture needs its
// final size before this call.
ConModDrawing& CoverPicture(platform::SceneObject& picture, platform::SceneObject& lines, PictureModeration& moderation,
                            MatchContext& match) {
    auto* cover = picture.AddComponent<ConModDrawing>(match);
    cover->LineContainer = &lines;
    const platform::Vector2 size = platform::RectTransform::Of(picture).SizeDelta();
    platform::Image* sign = boxwidgets::Panel(picture, "ModerationSign", {0, 0}, size, {0.97f, 0.80f, 0.30f, 1});
    boxwidgets::Text(sign->Object(), "ModerationSignText", {0, 0}, {size.x - 80, 120}, "!", 96);
    sign->Object().SetActive(false);
    cover->WarningSign = sign;
    BindModerationEvents(*cover, *sign->Object().AddComponent<platform::EventTrigger>());
    // The hooks capture a handle instead of the bare pointer, because `moderation` may outlive the
    // cover. Once the cover is gone, Get gives null and the calls do nothing.
    const platform::Handle<ConModDrawing> handle(cover);
    moderation.setLines = [handle](const std::vector<LineInformation>& shown) {
        if (ConModDrawing* c = handle.Get()) c->SetLines(shown);
    };
    moderation.disable = [handle] {
        if (ConModDrawing* c = handle.Get()) c->Disable(true);
    };
    moderation.unblockDrawing = [handle] {
        if (ConModDrawing* c = handle.Get()) c->UnblockDrawing();
    };
    return *cover;
}

}  // namespace scrivora
