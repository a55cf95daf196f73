#pragma once
// The pixel grid's and layer buttons' view of one client: the client's match pause, the
// line-tool cursor of the client's cursors and the menu sounds. The composition root
// makes one per client and sets it on the client's drawing context; it must outlive the
// drawing context's use. Main thread of the client only.
#include <memory>

#include "drawing/layers/LayerButtonSounds.h"
#include "drawing/pixel/PixelArtHooks.h"

namespace scrivora {

class ClientApp;
class MatchContext;

class ClientDrawingToolHooks final : public PixelArtHooks, public LayerButtonSounds {
public:
    ClientDrawingToolHooks(ClientApp& app, MatchContext& match) : app_(app), match_(match) {}
    static std::unique_ptr<ClientDrawingToolHooks> Install(ClientApp& app, MatchContext& match);

    bool MatchPaused() const override;
    void ShowLineToolCursor(bool shown) override;
    void PlayButtonClick() override;
    void PlayToggle() override;

private:
    ClientApp& app_;
    MatchContext& match_;
};

}  // namespace scrivora
