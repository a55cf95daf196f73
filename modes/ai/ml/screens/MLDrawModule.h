#pragma once
// The ML mode's canvas on the tablet: the match canvas with the drawing countdown and
// music, every finished stroke, recolour, clear and deletion (and each undo and redo of
// them) streamed through the local ML player, and the final drawing submitted by the
// button or when the countdown runs out, the same way. Outside the weight modifier the
// drawing is offered to the image archive (which uploads only while the player allows
// data collection). MLDrawScreen is the face the ML player drives. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/prompts/PromptServices.h"
#include "match/round/TurnDrawModule.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class MLRoundManager;

class MLDrawModule final : public TurnDrawModule {
public:
    platform::Handle<platform::SceneObject> SubmitButton;
    // Where the canvas's actions go (null: the local ML player of roundManager's match,
    // looked up per call).
    IMLCanvasSender* player = nullptr;
    platform::Handle<MLRoundManager> roundManager;
    MatchScreenServices services;
    // ArchiveImage.SendImage with the word and game mode ML (empty: no archive).
    // Optional: a client without the archive's HTTP client archives nothing.
    OptionalHook<void(const std::string& word, std::vector<LineInformation> lines)> offerToArchive;
    // Whether the chat input is open (for the diagnostic dump).
    // Optional: only the diagnostic dump reads it; a canvas without a chat has none.
    OptionalHook<bool()> ChatOpen;

    MLDrawModule();
    ~MLDrawModule() override;

    bool CanDraw() const override { return IsActive && !HasSubmitted; }
    void SubmitDrawing() override;
    void OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) override;
    void OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void OnPixelArtChanged() override {}
    void Open(const std::string& word, const SyncedTimerState& phaseTimer, bool prepareAnimation, bool clearCanvas);
    void Hide();
    bool Showing() const { return shown_; }
    std::string DumpClassName() const override { return "MLDrawModule"; }
    std::string Dumped();

    IMLDrawScreen& Screen();

protected:
    void OnUpdate() override;
    void OnSetActive(const TurnTimer* timer, bool showPrepareAnimation) override;
    void OnFinishDrawingCurrent(DrawableElement& element) override;
    void OnSendDeletePrecise(std::int32_t ident) override;
    void OnSendSyncClear() override;

private:
    class ScreenFace;
    IMLCanvasSender* Player() const;
    void InstallUndoFactories();
    void Distribute(DrawableElement& element);

    bool shown_ = false;
    std::unique_ptr<ScreenFace> face_;
};

}  // namespace scrivora
