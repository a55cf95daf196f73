// A shown drawing with its prompt, and the phone's large viewer it opens; a drawing is the local
// player's when its first stroke is.
#include "modes/chain/presentation/DisplayedDrawnPicture.h"

#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {


void DisplayedDrawnPicture::ConfigureDrawing(const std::shared_ptr<const VectorDrawingContainer>& drawing,
                                             UseCase useCase) {
    // A drawing counts as the local player's when its first stroke is (or it has none).
    bool local = true;
    if (drawing && !drawing->GetLines().empty()) {
        const auto& owner = drawing->GetLines().front().Owner;
        local = owner.has_value() && services_ != nullptr && *owner == services_->LocalId();
    }
    ConfigureDrawing(drawing, local, useCase);
}

void DisplayedDrawnPicture::ConfigureDrawing(const std::shared_ptr<const VectorDrawingContainer>& drawing,
                                             bool isLocalPlayer, UseCase useCase) {
    lastDrawing_ = drawing;
    if (!drawing || drawing->GetLines().empty()) return;
    ShowDrawing(*drawing, LineContainer.Get(), PixelImageHost.Get(), useCase);
    shownStrokes_ = drawing->GetLines().size();
    if (DrawingModeration != nullptr) {
        if (isLocalPlayer) {
            if (DrawingModeration->unblockDrawing) DrawingModeration->unblockDrawing();
        } else if (DrawingModeration->setLines) {
            DrawingModeration->setLines(drawing->GetLines());
        }
    }
}

void DisplayedDrawnPicture::ShowDrawing(const VectorDrawingContainer& drawing, platform::SceneObject* lines,
                                        platform::RawImage* pixels, UseCase useCase) const {
    DrawingContext* context = services_ != nullptr ? services_->drawingContext : nullptr;
    if (context == nullptr) return;
    if (pixels != nullptr) {
        VectorDrawingContainerExtensions::DrawOntoContainer(*context, drawing, lines, *pixels, useCase,
                                                            ForcePixelDrawings);
    } else if (lines != nullptr && !drawing.IsPixelArt) {
        // A picture without a pixel image shows vector drawings only.
        VectorDrawingContainerExtensions::CreateNormalImage(*context, *lines, drawing.GetLines(), useCase);
    }
}

void DisplayedDrawnPicture::SetPromptText(const std::string& prompt) {
    prompt_ = prompt;
    if (WordPromptTheyDrew) WordPromptTheyDrew->SetText(prompt);
}

void DisplayedDrawnPicture::SetBase(const std::shared_ptr<const VectorDrawingContainer>& drawing,
                                    const std::string& prompt, bool isLocalPlayer, UseCase useCase) {
    SetPromptText(prompt);
    IsLocalPlayer = isLocalPlayer;
    if (services_ != nullptr && services_->Settings().isMobile) {
        if (auto* viewer = Viewer()) {
            viewer->Register(*this);
            registeredViewer_ = viewer;
        }
    }
    ConfigureDrawing(drawing, isLocalPlayer, useCase);
}

LargeMobileViewer_M* DisplayedDrawnPicture::Viewer() const { return viewer_.Get(); }

void DisplayedDrawnPicture::OpenViewer() {
    if (auto* viewer = Viewer()) viewer->Open(*this);
}

void DisplayedDrawnPicture::OnDestroyed() {
    // The viewer may be gone already when the whole screen goes.
    if (auto* viewer = registeredViewer_.Get()) viewer->Unregister(*this);
}

}  // namespace scrivora
