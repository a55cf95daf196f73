// Draws each kept drawing of the match into its ending slide from its strokes, with its moderation
// cover, at the canvases' 16:9.
#include "client/EndingPictureWiring.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/MatchContext.h"
#include "match/moderation/ConModDrawing.h"
#include "match/ending/EndingHooks.h"
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "modes/chain/presentation/PictureModerationCover.h"
#include "modes/chain/presentation/PresentationStrokeArea.h"
#include "net/sync/MatchSyncController.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using UseCase = CurateablePic_Abstract::UseCase;

constexpr float kPromptHeight = 30;
constexpr float kRowsHeight = 68;  // the word above the picture, the drawer's name below it

// A slide's picture with what it shows the drawing through: the services (the client's
// drawing display) and the moderation cover live as long as the picture.
class EndingPicture final : public DisplayedDrawnPicture {
public:
    ChainPresentationServices services;
    PictureModeration moderation;
};

const GameSpec* RunningSpec(MatchContext& match) {
    auto* sync = match.ClientMatch().running;
    return sync != nullptr && sync->GameSpec ? sync->GameSpec.get() : nullptr;
}

UseCase EndingUseCase(MatchContext& match, bool phone) {
    const GameSpec* spec = RunningSpec(match);
    const GameMode mode = spec != nullptr ? spec->Mode : GameMode::Chain;
    if (mode == GameMode::Sync) return phone ? UseCase::SyncEnding_M : UseCase::SyncEnding;
    if (mode == GameMode::Chain) return phone ? UseCase::ChainEnding_M : UseCase::ChainEnding;
    return phone ? UseCase::MLEnding_M : UseCase::MLEnding;
}

void BuildEndingPicture(platform::SceneObject& frame, const EndingDrawing& shown, DrawingContext& context,
                        MatchContext& match, const DrawingContainerLookup& store,
                        const std::function<std::string()>& localId,
                        const std::function<platform::Color()>& canvasColour) {
    const platform::Vector2 size = platform::RectTransform::Of(frame).SizeDelta();
    // The canvases' 16:9, as large as the frame leaves between the two text rows.
    const float width = std::min(size.x - 20, (size.y - kRowsHeight) * 16 / 9);
    const platform::Vector2 area{width, width * 9 / 16};
    auto& root = boxwidgets::Place(frame, "EndingPicture", {0, 0}, size);
    auto* picture = root.Object().AddComponent<EndingPicture>();
    picture->services.drawingContext = &context;
    picture->services.localPlayerId = localId;
    picture->services.canvasColour = canvasColour;
    picture->services.settings = [] {
        ChainPresentationSettings settings;
        settings.isMobile = GlobalVars::IsMobile();
        return settings;
    };
    picture->SetServices(picture->services);
    picture->WordPromptTheyDrew = boxwidgets::Text(root.Object(), "Prompt", {0, size.y / 2 - kPromptHeight / 2 - 4},
                                                   {size.x - 20, kPromptHeight}, "", 22);
    platform::Image* background =
        boxwidgets::Panel(root.Object(), "Background", {0, 4}, area, picture->services.CanvasColour());
    background->raycastTarget = false;
    platform::SceneObject& lines = PresentationStrokeArea(background->Object(), "Lines");
    picture->LineContainer = &lines;
    // Pixel drawings show as an image of their cells instead of strokes, also when the
    // last turn's canvas has no pixel grid.
    picture->PixelImageHost = &PresentationPixelImage(background->Object(), "PixelImage");
    picture->ForcePixelDrawings = true;
    ConModDrawing& cover = CoverPicture(background->Object(), lines, picture->moderation, match);
    cover.PixelArtContainer = &picture->PixelImageHost->Object();
    picture->DrawingModeration = &picture->moderation;

    const DrawingContainerLookup::DrawingPtr drawing = store.GetDrawing(shown.drawingId);
    if (!drawing) {
        // The slides list stored drawings only; one dropped since shows its word alone.
        LogHelper::Warn("Ending picture: drawing " + std::to_string(shown.drawingId) + " is not stored");
        picture->WordPromptTheyDrew->SetText(shown.word);
        return;
    }
    const auto& strokes = drawing->GetLines();
    const std::string own = localId();
    // A drawing counts as the local player's when its first stroke is (or it has none).
    const bool local =
        strokes.empty() || (strokes.front().Owner.has_value() && !own.empty() && *strokes.front().Owner == own);
    // The desktop ending's use cases show the drawing slightly turned, as if pinned up.
    picture->SetBase(drawing, shown.word, local, EndingUseCase(match, GlobalVars::IsMobile()));
}

}  // namespace

void ConnectEndingPictures(EndingHooks& hooks, DrawingContext& drawing, MatchContext& match,
                           const DrawingContainerLookup& store, std::function<std::string()> localId,
                           std::function<platform::Color()> canvasColour) {
    if (!localId)
        localId = [&match] {
            auto* sync = match.ClientMatch().running;
            return sync != nullptr ? sync->Match().LocalPlayerId() : std::string();
        };
    hooks.buildPicture = [&drawing, &match, &store, localId = std::move(localId),
                          canvasColour = std::move(canvasColour)](platform::SceneObject& frame,
                                                                  const EndingDrawing& shown) {
        BuildEndingPicture(frame, shown, drawing, match, store, localId, canvasColour);
    };
}

}  // namespace scrivora
