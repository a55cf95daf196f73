// The phone's full-screen picture viewer: wraps around the registered pictures, and offers picking
// only on the curation screen.
#include "modes/chain/presentation/LargeMobileViewer_M.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "modes/chain/presentation/CurateablePic.h"
#include "modes/chain/presentation/PresentationStrokeArea.h"

namespace scrivora {

// Shows one picture at a time out of a list of registered ones. Build creates the widgets, binds
// the buttons to the viewer and leaves it hidden. Open looks the caller up in the list and passes
// its index to Load, which fills in head, nick, prompt and strokes; Next, Prev and Vote work from
// the index Load stored. The list holds handles and does not own the pictures. services_ is set in
// Build and used unchecked afterwards, so a viewer has to come from Build.
LargeMobileViewer_M& LargeMobileViewer_M::Build(platform::SceneObject& parent,
                                                const ChainPresentationServices& services) {
    auto* root = platform::SceneObject::Create("LargeMobileViewer", &parent);
    boxwidgets::Fill(*root);
    auto* viewer = root->AddComponent<LargeMobileViewer_M>();
    viewer->services_ = &services;
    auto* ui = boxwidgets::Panel(*root, "UI", {0, 0}, {1280, 720}, {0.1f, 0.1f, 0.12f, 0.96f});
    viewer->UI = &ui->Object();
    auto* canvas = boxwidgets::Panel(ui->Object(), "Canvas", {0, 10}, {900, 506}, services.CanvasColour());
    canvas->raycastTarget = false;
    viewer->LineParent = &PresentationStrokeArea(canvas->Object(), "Lines");
    viewer->PixelImageHost = &PresentationPixelImage(canvas->Object(), "PixelImage");
    viewer->Head = &boxwidgets::Place(ui->Object(), "Head", {-380, -290}, {60, 60}).Object();
    viewer->Nick = boxwidgets::Text(ui->Object(), "Nick", {-120, -290}, {420, 60}, "", 34);
    viewer->Nick->color = {1, 1, 1, 1};
    viewer->Prompt = boxwidgets::Text(ui->Object(), "Prompt", {0, 300}, {900, 60}, "", 40);
    viewer->Prompt->color = {1, 1, 1, 1};
    viewer->PrevButton =
        boxwidgets::TextButton(ui->Object(), "Viewer.Prev", {-560, 10}, {100, 100}, "<", [viewer] { viewer->Prev(); });
    viewer->NextButton =
        boxwidgets::TextButton(ui->Object(), "Viewer.Next", {560, 10}, {100, 100}, ">", [viewer] { viewer->Next(); });
    viewer->VoteButton = boxwidgets::TextButton(ui->Object(), "Curation.Confirm", {300, -290}, {300, 70},
                                                services.Loc("ChainPickFavourite"), [viewer] { viewer->Vote(); });
    ui->Object().SetActive(false);
    return *viewer;
}

void LargeMobileViewer_M::Register(DisplayedDrawnPicture& picture) {
    // SetBase registers a picture again at each set-up. A second entry would make it turn up twice
    // while paging.
    for (const auto& p : curateables_)
        if (p.Get() == &picture) return;
    curateables_.emplace_back(&picture);
}

void LargeMobileViewer_M::Unregister(DisplayedDrawnPicture& picture) {
    std::erase_if(curateables_, [&picture](const auto& p) { return p.Get() == &picture || !p; });
}

void LargeMobileViewer_M::Reset() {
    curateables_.clear();
    if (UI) UI->SetActive(false);
}

void LargeMobileViewer_M::Open(DisplayedDrawnPicture& caller) {
    // Empty handles go first, so `several` and the index found below count live pictures only: two
    // entries with one picture gone leave one, and the arrows hide.
    std::erase_if(curateables_, [](const auto& p) { return !p; });
    const bool several = curateables_.size() > 1;
    if (NextButton) NextButton->Object().SetActive(several);
    if (PrevButton) PrevButton->Object().SetActive(several);
    const auto it =
        std::find_if(curateables_.begin(), curateables_.end(), [&caller](const auto& p) { return p.Get() == &caller; });
    if (it == curateables_.end()) return;
    services_->Sound("ButtonClickSound", 1.0f);
    if (UI) UI->SetActive(true);
    Load(static_cast<int>(it - curateables_.begin()));
    // The curation screen sets the vote button itself; any other picture cannot be picked.
    if (dynamic_cast<CurateablePic_M*>(&caller) == nullptr && VoteButton) VoteButton->Object().SetActive(false);
}

void LargeMobileViewer_M::Load(int idx) {
    // An empty list would give std::clamp an upper bound of -1, below its lower bound, which it
    // does not allow. Otherwise the clamp accepts any index: with 3 pictures, 7 becomes 2 and -1
    // becomes 0.
    if (curateables_.empty()) return;
    currIdx_ = std::clamp(idx, 0, static_cast<int>(curateables_.size()) - 1);
    auto* picture = curateables_[static_cast<std::size_t>(currIdx_)].Get();
    if (picture == nullptr) return;
    // Head and nick come from a CurateablePic_M. For any other picture the cast gives null and
    // both are hidden.
    auto* pic = dynamic_cast<CurateablePic_M*>(picture);
    if (Head) {
        Head->SetActive(pic != nullptr && !pic->HeadCharacter().empty());
        if (pic != nullptr && !pic->HeadCharacter().empty())
            services_->PlaceCharacter(*Head, pic->HeadCharacter(), CharacterAnim::Idle);
    }
    if (Nick) {
        Nick->Object().SetActive(pic != nullptr);
        if (pic != nullptr) Nick->SetText(pic->DrawerNickText());
    }
    if (Prompt) Prompt->SetText(picture->Prompt());
    // Cleared even when the new picture has no drawing, or the previous picture's strokes would
    // stay under the new prompt.
    if (LineParent) LineParent->DestroyAllChildren();
    // The picture does the drawing, as its own services and ForcePixelDrawings decide how; the
    // viewer only lends the containers.
    if (const auto& drawing = picture->LastDrawing(); drawing && !drawing->GetLines().empty())
        picture->ShowDrawing(*drawing, LineParent.Get(), PixelImageHost.Get(),
                             DisplayedDrawnPicture::UseCase::LargeMobileViewer);
}

void LargeMobileViewer_M::Next() {
    if (curateables_.empty()) return;
    services_->Sound("NavigateRight", 1.0f);
    // With 3 pictures, index 2 goes to 3 % 3 = 0.
    Load((currIdx_ + 1) % static_cast<int>(curateables_.size()));
}

void LargeMobileViewer_M::Prev() {
    if (curateables_.empty()) return;
    services_->Sound("NavigateLeft", 1.0f);
    // Wraps by a test, since -1 % 3 is -1 in C++. With 3 pictures, index 0 goes to 2.
    Load(currIdx_ - 1 < 0 ? static_cast<int>(curateables_.size()) - 1 : currIdx_ - 1);
}

void LargeMobileViewer_M::Vote() {
    if (curateables_.empty()) return;
    // The vote goes to the picture on show. If that is not a CurateablePic_Base, the viewer just
    // closes.
    if (auto* pic = dynamic_cast<CurateablePic_Base*>(curateables_[static_cast<std::size_t>(currIdx_)].Get()))
        pic->OnClickToSelectAsFavorite();
    if (UI) UI->SetActive(false);
    services_->Sound("ButtonClickSound", 1.0f);
}

void LargeMobileViewer_M::SetVoteButton(bool canVote) {
    if (VoteButton) VoteButton->Object().SetActive(canVote);
}

}  // namespace scrivora
