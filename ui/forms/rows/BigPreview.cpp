// Draws a drawing's strokes large in the phone viewer and clears them on close.
#include "ui/forms/rows/BigPreview.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void BigPreview::Open(std::vector<LineInformation> drawing) {
    FormsContext::Play(context_.hooks.buttonClick);
    Object().SetActive(true);
    if (auto* parent = LineParent.Get()) {
        drawHelpers_.SpawnDrawElements(nullptr, drawing, parent->Object(), kSortOrderOffset,
                                       /*superSortingLayer=*/true, /*ignoreDiscs=*/false, /*removeOutOfBounds=*/true);
    }
}

void BigPreview::Close() {
    if (auto* parent = LineParent.Get()) parent->Object().DestroyAllChildren();
    FormsContext::Play(context_.hooks.buttonBack);
    Object().SetActive(false);
}

}  // namespace scrivora
