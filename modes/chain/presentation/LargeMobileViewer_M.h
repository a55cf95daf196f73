#pragma once
// The phone's full-screen view of one picture, with the neighbours a tap away (the
// navigation wraps around) and, while the local player curates, the button that picks
// the picture shown. Pictures register themselves while they exist. Main thread only.
#include <vector>

#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

namespace scrivora {

class DisplayedDrawnPicture;

class LargeMobileViewer_M final : public platform::Component {
public:
    static LargeMobileViewer_M& Build(platform::SceneObject& parent, const ChainPresentationServices& services);

    platform::Handle<platform::SceneObject> UI, LineParent, Head;
    platform::Handle<platform::RawImage> PixelImageHost;
    platform::Handle<platform::Label> Nick, Prompt;
    platform::Handle<platform::Button> VoteButton, NextButton, PrevButton;

    void Register(DisplayedDrawnPicture& picture);
    void Unregister(DisplayedDrawnPicture& picture);
    void Reset();
    void Open(DisplayedDrawnPicture& caller);
    void Load(int idx);
    void Next();
    void Prev();
    void Vote();
    void SetVoteButton(bool canVote);

    int CurrIdx() const { return currIdx_; }
    std::size_t Count() const { return curateables_.size(); }
    bool IsOpen() const { return UI && UI->ActiveSelf(); }

private:
    const ChainPresentationServices* services_ = nullptr;
    std::vector<platform::Handle<DisplayedDrawnPicture>> curateables_;
    int currIdx_ = 0;
};

}  // namespace scrivora
