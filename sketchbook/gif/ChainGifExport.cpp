// Exports a saved chain as a GIF, one 800x450 frame per step, each captured once its stage has laid
// out.
#include "sketchbook/gif/ChainGifExport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "core/text/TalvenStringExt.h"
#include "platform/codec/GifEncoder.h"
#include "platform/runtime/FileHelper.h"
#include "platform/runtime/Runtime.h"
#include "sketchbook/gif/ChainGifStage.h"
#include "sketchbook/matches/LocalTicks.h"

namespace scrivora {

namespace fs = std::filesystem;

// The hooks are taken by value and moved in, so the export keeps its own set for its whole life.
ChainGifExport::ChainGifExport(ChainGifHooks hooks) : hooks_(std::move(hooks)) {}

// Blocks until a running encode and file write are done. A future without a result to give (no
// save started yet, or the result already taken by Update) is not valid and must not be waited on.
ChainGifExport::~ChainGifExport() {
    if (saveTask_.valid()) saveTask_.wait();
}

// Step 0 is the start word; turn i, counted from 0, has its drawing at step 2i + 1 and its guess
// at 2i + 2. Three turns give steps 0 to 6, with step 6 final. An empty chain gives no steps, not
// even the start word.
std::vector<GifStep> ChainGifExport::CreateStepSequence(const std::vector<SavedChainMatchMeta>& chain) {
    std::vector<GifStep> steps;
    if (chain.empty()) return steps;
    GifStep start;
    start.nick = "System";
    start.text = TalvenStringExt::SanitizeWord(chain.front().Prompt);
    steps.push_back(std::move(start));
    for (const SavedChainMatchMeta& turn : chain) {
        GifStep drawing;
        drawing.isDrawing = true;
        drawing.nick = TalvenStringExt::SanitizeNick(turn.DrawerNick);
        drawing.text = TalvenStringExt::SanitizeWord(turn.Prompt);
        drawing.characterId = turn.DrawerChar;
        drawing.lines = turn.Drawing;
        drawing.mode = turn.DrawMode;
        steps.push_back(std::move(drawing));
        GifStep guess;
        guess.nick = TalvenStringExt::SanitizeNick(turn.GuessNick);
        guess.text = TalvenStringExt::SanitizeWord(turn.Guess.empty() ? turn.Prompt : turn.Guess);
        guess.characterId = turn.GuessChar;
        steps.push_back(std::move(guess));
    }
    // The start word is already in the list, so back() is valid here; it is the last turn's guess.
    steps.back().isFinal = true;
    return steps;
}

// The ticks become a calendar time to the minute. Mode "Chain", 5 March 2024 14:07, nick "A/B" and
// round 2 give "Scrivora - Chain - 20240305_1407 - AB (2)". The characters are removed from the
// joined name, so those in the mode name go as well.
std::string ChainGifExport::GetGifName(const std::string& chainModeName, std::int64_t matchDateTicks,
                                       const std::string& nick, std::int32_t round) {
    const LocalDateTime t = LocalTicks::ToDateTime(matchDateTicks);
    std::array<char, 32> date{};
    std::snprintf(date.data(), date.size(), "%04d%02d%02d_%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    std::string name =
        "Scrivora - " + chainModeName + " - " + date.data() + " - " + nick + " (" + std::to_string(round) + ")";
    constexpr std::string_view kRemoved = "\\/:*?<>|\"";
    std::erase_if(name, [&](char c) { return kRemoved.find(c) != std::string_view::npos; });
    return name;
}

std::optional<platform::Bytes> ChainGifExport::Encode(const std::vector<platform::RgbaImage>& frames,
                                                      std::string* error) {
    // This must come before frames.back() below, which needs at least one frame.
    if (frames.empty()) {
        if (error != nullptr) *error = "no frames";
        return std::nullopt;
    }
    // Every frame is written: no cap by a recording time (16 turns make 34 frames).
    std::vector<platform::RgbaImage> queued = frames;
    // The extra copy doubles the time of the last frame: 3 frames queue as 4, 8000 ms per loop
    // with the last shown for 4000 ms.
    queued.push_back(frames.back());
    platform::GifOptions options;
    options.frameDelayMs = kFrameDelayMs;
    options.repeatCount = GIF_LOOP;
    return platform::EncodeGif(queued, options, error);
}

bool ChainGifExport::LoadMatch(const SavedChainMatch& match, std::int32_t round, const std::string& nick) {
    // A refused call leaves the running export's state and wait box as they are, so this test
    // comes before the resets.
    if (processing_) {
        LogHelper::Warn("Already processing a GIF export");
        return false;
    }
    steps_.clear();
    frames_.clear();
    frameCount_ = 0;
    nextStep_ = 0;
    staged_ = false;
    waitedUpdates_ = 0;
    // Set, and the wait box opened, before the chain is checked: Fail undoes both on the error
    // paths below.
    processing_ = true;
    if (hooks_.showWait) closeWait_ = hooks_.showWait("GifExport");
    const auto* chain = match.FindChain(round, nick);
    if (chain == nullptr || chain->empty()) {
        Fail("Invalid chain data for player " + nick + " in round " + std::to_string(round));
        return false;
    }
    try {
        // The stage is built at the first export and reused by later ones, which only reset it.
        if (!stage_) {
            platform::Runtime* runtime = hooks_.runtime != nullptr ? hooks_.runtime : platform::Runtime::Current();
            if (runtime == nullptr) throw std::runtime_error("no runtime to stage the frames in");
            stage_ =
                std::make_unique<ChainGifStage>(*runtime, hooks_.characters, hooks_.fonts ? hooks_.fonts() : nullptr);
        }
        stage_->Reset();
    } catch (const std::exception& e) {
        LogHelper::Exception("Error starting chain processing", e);
        // The exception is already logged, so the empty text makes Fail show the error box without
        // a second log line.
        Fail({});
        return false;
    }
    steps_ = CreateStepSequence(*chain);
    stage_->FillMarkers(steps_.size());
    canvasWidth_ = match.PixelArtCanvasWidth;
    canvasHeight_ = match.PixelArtCanvasHeight;
    fileName_ = GetGifName(hooks_.localisedChainName ? hooks_.localisedChainName() : std::string("Chain"),
                           match.MatchDate, nick, round);
    return true;
}

// With characters ready at once, 3 steps take 4 updates before saving: the first stages step 0,
// the next two capture one step and stage another, and the fourth captures step 2 and starts
// saving.
void ChainGifExport::Update() {
    if (!processing_) return;
    if (saving_) {
        // The zero wait only polls, so the main thread never blocks on the encoder. get() empties
        // the future, hence the valid() test first.
        if (saveTask_.valid() && saveTask_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            StopSaving(saveTask_.get());
        return;
    }
    if (staged_) {
        // The staged step is captured once its characters are in (a frame has passed since
        // it was staged, so its layout is current).
        if (!stage_->Ready() && ++waitedUpdates_ < kCharacterWaitLimitUpdates) return;
        // Reached when the characters are ready, or on the 600th update that finds them missing;
        // the frame is then taken as it stands.
        CaptureStaged();
    }
    if (nextStep_ < steps_.size()) {
        StageNext();
        return;
    }
    if (stage_) stage_->SetShown(false);
    StartSaving();
}

void ChainGifExport::StageNext() {
    try {
        stage_->MarkCurrent(static_cast<int>(nextStep_));
        stage_->Show(steps_[nextStep_], canvasWidth_, canvasHeight_);
    } catch (const std::exception& e) {
        LogHelper::Exception("Error capturing frame", e);
    }
    // Set even when staging threw: the next update then goes through CaptureStaged, which moves
    // on, instead of staging the same step again every frame.
    staged_ = true;
    waitedUpdates_ = 0;
}

void ChainGifExport::CaptureStaged() {
    try {
        platform::RgbaImage frame = stage_->Capture();
        if (!frame.Empty()) {
            // The callback runs before the move, while the frame still holds its pixels.
            if (onFrameCaptured) onFrameCaptured(nextStep_, frame);
            frames_.push_back(std::move(frame));
            ++frameCount_;
        }
    } catch (const std::exception& e) {
        LogHelper::Exception("Error capturing frame", e);
    }
    staged_ = false;
    // A step whose capture failed or came back empty is skipped, so there can be fewer frames than
    // steps.
    ++nextStep_;
}

void ChainGifExport::StartSaving() {
    if (frames_.empty()) {
        LogHelper::Warn("No frames captured");
        Fail("Error saving GIF");
        return;
    }
    // The folder hook wins over the file layout, which is dereferenced only when the hook is
    // empty.
    if (!hooks_.outputFolder && hooks_.files == nullptr) {
        LogHelper::Warn("No export folder for the GIF");
        Fail("Error saving GIF");
        return;
    }
    const fs::path folder = hooks_.outputFolder ? hooks_.outputFolder() : hooks_.files->GetExportFolder();
    const fs::path path = folder / (fileName_ + ".gif");
    saving_ = true;
    // The frames move to the encoding thread; nothing else touches them meanwhile.
    saveTask_ = std::async(std::launch::async, [frames = std::move(frames_), path]() {
        SaveResult result;
        result.path = path;
        auto bytes = Encode(frames, &result.error);
        // ok is still false here, and error holds what Encode reported.
        if (!bytes) return result;
        const auto status = platform::FileHelper::WriteAtomic(path, *bytes);
        result.ok = status.Ok();
        if (!result.ok) result.error = status.message;
        return result;
    });
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. frameCount_
    // keeps the number captured.
    frames_.clear();
}

void ChainGifExport::StopSaving(const SaveResult& result) {
    // Both flags fall before any dialog or share hook runs, so LoadMatch accepts a new export from
    // then on.
    saving_ = false;
    processing_ = false;
    CloseWait();
    if (!result.ok || !platform::FileHelper::Exists(result.path)) {
        LogHelper::Error("Error: GIF file not found at " + result.path.string() +
                         (result.error.empty() ? "" : " (" + result.error + ")"));
        if (hooks_.showInfo) hooks_.showInfo("GifError");
        return;
    }
    // Changed only on success; after a failed export it still names the previous file.
    lastFile_ = result.path;
    try {
        if (hooks_.share) {
            hooks_.share(result.path, "Recorded in Scrivora", "Gif Share");
        } else {
            // Stand-in for the platform share sheet (Linux has none): the share is recorded.
            sharedFiles_.push_back(result.path);
            LogHelper::Debug("Gif Share: " + result.path.string() + " (Recorded in Scrivora)");
        }
    } catch (const std::exception& e) {
        // A failed share does not undo the export: the file stays, and the folder prompt below is
        // still offered.
        LogHelper::Exception("Failed share gif", e);
    }
    if (!GlobalVars::IsMobile() && hooks_.promptOpenFolder)
        hooks_.promptOpenFolder("GifSaved", result.path.parent_path());
}

// True as well when there is nothing to wait for. The result is left for Update to take and
// report.
bool ChainGifExport::WaitForEncoding(std::chrono::milliseconds timeout) const {
    return !saveTask_.valid() || saveTask_.wait_for(timeout) == std::future_status::ready;
}

// Ends the export without an error box. The steps stay until the next LoadMatch clears them.
void ChainGifExport::StopProcessing() {
    processing_ = false;
    staged_ = false;
    if (stage_) stage_->SetShown(false);
    CloseWait();
}

void ChainGifExport::Fail(const std::string& logLine) {
    if (!logLine.empty()) LogHelper::Error(logLine);
    if (hooks_.showInfo) hooks_.showInfo("GifError");
    processing_ = false;
    staged_ = false;
    // A failed start leaves nothing staged on screen either.
    if (stage_) stage_->SetShown(false);
    CloseWait();
}

void ChainGifExport::CloseWait() {
    // The member is emptied before the closer runs, so a second call, even from inside the closer,
    // does nothing.
    if (auto close = std::exchange(closeWait_, nullptr)) close();
}

}  // namespace scrivora
