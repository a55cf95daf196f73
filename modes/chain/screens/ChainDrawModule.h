#pragma once
// The Chain mode's drawing screen: the in-match canvas with the word on the header's draw
// bubble, the turn countdown, the get-ready sequence before drawing is allowed, every
// finished stroke, erase, recolour, clear and pixel change (and each undo and redo of
// them) streamed to the other players through the local Chain player, and the final
// drawing submitted by the button or when the countdown runs out. ChainDrawScreen is the
// face the Chain player drives (IChainDrawModule). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/archive/ArchiveImage.h"
#include "match/getready/GetReady.h"
#include "match/round/TurnDrawModule.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/screens/ChainScreenContext.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ChainDrawModule final : public TurnDrawModule {
public:
    platform::Handle<GetReady> GetReadyPrompt;
    platform::Handle<ArchiveImage> Archive;
    const ChainScreenContext* Context = nullptr;

    ChainDrawModule();
    ~ChainDrawModule() override;

    bool CanDraw() const override;
    void SetWord(const std::string& word, bool clearDrawingOnWordChange) override;
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport) override;
    void SubmitDrawing() override;
    void OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) override;
    void OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void OnPixelArtChanged() override;
    void OnSendUpdatePixelPrecise(std::int32_t num, Color color);
    void OnSendUpdatePixelRow(std::int32_t from, std::int32_t to, Color color);
    void OnSendDeleteRow(std::int32_t from, std::int32_t to);
    void Hide();
    bool Showing() const;
    std::string DumpClassName() const override { return "ChainDrawModule"; }
    std::string Dumped();

    // Opens the turn on a copy of the phase timer (the Chain player's entry point).
    void Open(const std::string& word, const SyncedTimerState& phaseTimer, bool showGetReady, bool clearCanvas,
              bool resetToolsAndUndo);
    IChainDrawModule& Screen();

protected:
    void OnSetActive(const TurnTimer* timer, bool showPrepareAnimation) override;
    void OnFinishDrawingCurrent(DrawableElement& element) override;
    void OnSendDeletePrecise(std::int32_t ident) override;
    void OnSendSyncClear() override;

private:
    class ScreenFace;
    IChainPlayerActions* Player() const { return Context != nullptr ? Context->player : nullptr; }
    void BeginDrawing();
    void InstallUndoFactories();
    void MarkPixelArtChanged();
    void Distribute(DrawableElement& element);
    static void KeepSentPoints(DrawableElement& element, const LineInformation& drawn, const LineInformation& sent);

    std::unique_ptr<ScreenFace> face_;
};

}  // namespace scrivora
