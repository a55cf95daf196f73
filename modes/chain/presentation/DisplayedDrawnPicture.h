#pragma once
// A finished (or still arriving) drawing with the word it was drawn from: the pictures
// of the curation screen, the ending slides and the phone's large viewer. Strokes of
// other players are handed to the drawing moderation, so a picture can be reported.
// Main thread only.
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "drawing/VectorDrawingContainer.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "canvas/display/VectorDrawingContainerExtensions.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

namespace scrivora {

// The drawing moderation of a shown picture: unblocked for the local player's own
// drawing, handed the strokes of anybody else's.
// The Chain scene's screens connect it to the match moderation's ConModDrawing.
struct PictureModeration {
    // Optional: set by the moderation cover over the picture; a picture without one shows its drawing as is.
    OptionalHook<void()> disable;
    // Optional: set by the moderation cover over the picture; a picture without one shows its drawing as is.
    OptionalHook<void()> unblockDrawing;
    // Optional: set by the moderation cover over the picture; a picture without one shows its drawing as is.
    OptionalHook<void(const std::vector<LineInformation>&)> setLines;
};

class DisplayedDrawnPicture : public platform::Component {
public:
    using UseCase = CurateablePic_Abstract::UseCase;

    platform::Handle<platform::SceneObject> LineContainer;
    // Where pixel drawings show as an image of their cells (none: they are not shown).
    platform::Handle<platform::RawImage> PixelImageHost;
    // Pixel drawings are shown even when the current canvas has no pixel grid (the
    // ending, after the last turn's canvas).
    bool ForcePixelDrawings = false;
    platform::Handle<platform::Label> WordPromptTheyDrew;
    PictureModeration* DrawingModeration = nullptr;
    bool IsLocalPlayer = false;

    const std::shared_ptr<const VectorDrawingContainer>& LastDrawing() const { return lastDrawing_; }
    const std::string& Prompt() const { return prompt_; }
    std::size_t ShownStrokes() const { return shownStrokes_; }

    void ConfigureDrawing(const std::shared_ptr<const VectorDrawingContainer>& drawing, UseCase useCase);
    void ConfigureDrawing(const std::shared_ptr<const VectorDrawingContainer>& drawing, bool isLocalPlayer,
                          UseCase useCase);
    // The ending slides' set-up: the drawing and its prompt, registered with the phone viewer.
    void SetBase(const std::shared_ptr<const VectorDrawingContainer>& drawing, const std::string& prompt,
                 bool isLocalPlayer, UseCase useCase);
    void OpenViewer();
    // Shows `drawing` in the given stroke container or pixel image for `useCase` through
    // the client's shared drawing display (the phone viewer shows this picture's drawing).
    void ShowDrawing(const VectorDrawingContainer& drawing, platform::SceneObject* lines, platform::RawImage* pixels,
                     UseCase useCase) const;

    void SetServices(const ChainPresentationServices& services) { services_ = &services; }
    // The phone viewer this picture registers with (default: the last one built; several
    // clients in one process each give their own).
    void SetViewer(LargeMobileViewer_M* viewer) { viewer_ = viewer; }

protected:
    void SetPromptText(const std::string& prompt);
    void OnDestroyed() override;

    LargeMobileViewer_M* Viewer() const;

    const ChainPresentationServices* services_ = nullptr;
    platform::Handle<LargeMobileViewer_M> viewer_;
    platform::Handle<LargeMobileViewer_M> registeredViewer_;  // empty once the viewer is gone

private:
    std::shared_ptr<const VectorDrawingContainer> lastDrawing_;
    std::string prompt_;
    std::size_t shownStrokes_ = 0;
};

// The in-match canvas's hook that keeps its background colour for the pictures (in the
// client's MatchWidgets::lastCanvasColour).
class ChainPictureCanvasHooks : public NullMatchCanvasHooks {
public:
    explicit ChainPictureCanvasHooks(platform::Color& lastColour) : lastColour_(lastColour) {}
    void SetLastDrawModuleBGColor(platform::Color color) override { lastColour_ = color; }

private:
    platform::Color& lastColour_;
};

}  // namespace scrivora
