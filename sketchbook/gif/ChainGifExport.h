#pragma once
// GIF export of one saved chain: the start word, then every drawing and every guess in
// turn, one 800x450 frame per step, each shown 2 s, the final guess twice as long.
//
// The export is a per-frame job on the main thread: LoadMatch checks the chain and builds
// the steps; each Update captures the step staged before (once its characters have
// loaded) and stages the next, so no frame does more than one small render (see
// ChainGifStage). The encoding and the file write then run on a thread of their own;
// Update takes the result and reports it. Only one export runs at a time.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/codec/RgbaImage.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

class CharacterDictionary;
class ChainGifStage;
namespace platform {
class FontLibrary;
class Runtime;
}  // namespace platform

// One staged step: a guess (the start word is step 0) or a drawing. Texts are sanitised
// for the rich-text labels of the stage.
struct GifStep {
    bool isDrawing = false;
    bool isFinal = false;
    std::string nick;
    std::string text;  // guess steps: the guess, else the prompt; drawing steps: the prompt
    std::string characterId;
    std::vector<LineInformation> lines;
    GameSpecialMode mode = GameSpecialMode::Normal;
};

class ZoIO;

struct ChainGifHooks {
    // The runtime the stage lives in (none: Runtime::Current()).
    platform::Runtime* runtime = nullptr;
    // The client's characters for the rigs (none: the rigs stay empty).
    CharacterDictionary* characters = nullptr;
    // The shipped fonts the stage's texts are drawn with, asked for at the first export
    // (none: texts draw nothing).
    RequiredHook<std::shared_ptr<platform::FontLibrary>()> fonts{"ChainGifHooks", "fonts"};
    // GameModeDictionary.GetLocalisedModeName of Chain (stand-in: "Chain").
    RequiredHook<std::string()> localisedChainName{"ChainGifHooks", "localisedChainName"};
    // The client's file layout; the file goes to its export folder (none: only to the
    // folder below).
    ZoIO* files = nullptr;
    // Optional: where the file goes; tests pick a folder of their own, and empty is the
    // client's export folder (ZoIO::GetExportFolder()).
    OptionalHook<std::filesystem::path()> outputFolder;
    // The wait box with a UI key; returns its close action.
    RequiredHook<std::function<void()>(const std::string& textKey)> showWait{"ChainGifHooks", "showWait"};
    RequiredHook<void(const std::string& textKey)> showInfo{"ChainGifHooks", "showInfo"};
    // Desktop: the "GifSaved" prompt whose OK opens `folder` in the file browser.
    RequiredHook<void(const std::string& textKey, const std::filesystem::path& folder)> promptOpenFolder{
        "ChainGifHooks", "promptOpenFolder"};
    // Optional: the platform share sheet (one image file with a text and a title); only
    // phones have one, and empty records the file (SharedFiles).
    OptionalHook<void(const std::filesystem::path& file, const std::string& text, const std::string& title)> share;
};

class ChainGifExport {
public:
    static constexpr int GIF_WIDTH = 800;
    static constexpr int GIF_HEIGHT = 450;
    static constexpr int GIF_FPS = 1;
    // Kept for the record; the platform encoder picks each frame's palette itself.
    static constexpr int GIF_QUALITY = 20;
    static constexpr int GIF_LOOP = 0;
    static constexpr int kFrameDelayMs = 2000;
    // Bounds the wait for a step's characters: a load that never answers must not stall
    // the export (about 10 s at 60 frames a second).
    static constexpr int kCharacterWaitLimitUpdates = 600;

    explicit ChainGifExport(ChainGifHooks hooks = {});
    // The hooks it was built with, for the composed client's census.
    const ChainGifHooks& WiringHooks() const { return hooks_; }
    ~ChainGifExport();
    ChainGifExport(const ChainGifExport&) = delete;
    ChainGifExport& operator=(const ChainGifExport&) = delete;

    // Starts exporting the chain of `nick` in `round`; false when one runs or the chain
    // is missing (logged, with the GIF error box).
    bool LoadMatch(const SavedChainMatch& match, std::int32_t round, const std::string& nick);
    // One step of the export per frame.
    void Update();
    void StopProcessing();
    // Blocks until the encoding thread has finished (tests, shutdown); false on time-out.
    bool WaitForEncoding(std::chrono::milliseconds timeout) const;

    bool IsProcessing() const { return processing_; }
    bool IsSaving() const { return saving_; }
    int FrameCount() const { return frameCount_; }
    const std::optional<std::filesystem::path>& LastSavedFile() const { return lastFile_; }
    // What the share sheet stand-in was given (without a `share` hook).
    const std::vector<std::filesystem::path>& SharedFiles() const { return sharedFiles_; }
    // The staged screen (null before the first export); for tests.
    const ChainGifStage* Stage() const { return stage_.get(); }
    // Optional: called with every captured frame and its step index; only tests watch them.
    OptionalHook<void(std::size_t step, const platform::RgbaImage& frame)> onFrameCaptured;

    // 2n + 1 steps for n turns: the start word, then drawing and guess of every turn.
    static std::vector<GifStep> CreateStepSequence(const std::vector<SavedChainMatchMeta>& chain);
    // "Scrivora - {mode} - {yyyyMMdd_HHmm} - {nick} ({round})" without \ / : * ? " < > |.
    static std::string GetGifName(const std::string& chainModeName, std::int64_t matchDateTicks,
                                  const std::string& nick, std::int32_t round);
    // Every frame with the delay, the last one queued twice.
    static std::optional<platform::Bytes> Encode(const std::vector<platform::RgbaImage>& frames, std::string* error);

private:
    struct SaveResult {
        bool ok = false;
        std::filesystem::path path;
        std::string error;
    };
    void Fail(const std::string& logLine);
    void StartSaving();
    void StopSaving(const SaveResult& result);
    void CloseWait();
    void CaptureStaged();
    void StageNext();

    ChainGifHooks hooks_;
    bool processing_ = false;
    bool saving_ = false;
    std::vector<GifStep> steps_;
    std::size_t nextStep_ = 0;
    bool staged_ = false;  // steps_[nextStep_] is on the stage, not captured yet
    int waitedUpdates_ = 0;
    std::unique_ptr<ChainGifStage> stage_;
    std::vector<platform::RgbaImage> frames_;
    int frameCount_ = 0;
    std::int32_t canvasWidth_ = 0;
    std::int32_t canvasHeight_ = 0;
    std::string fileName_;
    // Optional: the open wait box's closer; none while no export runs.
    OptionalHook<void()> closeWait_;
    std::future<SaveResult> saveTask_;
    std::optional<std::filesystem::path> lastFile_;
    std::vector<std::filesystem::path> sharedFiles_;
};

}  // namespace scrivora
