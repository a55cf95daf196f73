#include "sketchbook/gif/ChainGifExport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "core/ZoIO.h"
#include "core/text/TalvenStringExt.h"
#include "drawing/BitmapCreator.h"
#include "drawing/PNGExport.h"
#include "platform/codec/GifEncoder.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/matches/LocalTicks.h"

namespace scrivora {

namespace fs = std::filesystem;

namespace {

// The stage: a light page, the drawing area framed in the middle; guess steps fill the
// stage with their colour (the final guess darker).
constexpr std::array<std::uint8_t, 3> kStageColour{236, 232, 222};
constexpr std::array<std::uint8_t, 3> kGuessColour{255, 214, 102};
constexpr std::array<std::uint8_t, 3> kFinalGuessColour{46, 64, 110};
constexpr int kAreaWidth = 640;
constexpr int kAreaHeight = 360;
constexpr int kMaxPixelGrid = 256;

void Fill(platform::RgbaImage& image, std::array<std::uint8_t, 3> colour) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        image.pixels[i] = colour[0];
        image.pixels[i + 1] = colour[1];
        image.pixels[i + 2] = colour[2];
        image.pixels[i + 3] = 255;
    }
}

// Nearest-neighbour copy of `source` into the rectangle (x0, y0, w, h) of `target`.
void Blit(const platform::RgbaImage& source, platform::RgbaImage& target, int x0, int y0, int w, int h) {
    if (source.Empty()) return;
    for (int y = 0; y < h; ++y) {
        const auto sy = static_cast<std::uint32_t>(static_cast<std::int64_t>(y) * source.height / h);
        for (int x = 0; x < w; ++x) {
            const auto sx = static_cast<std::uint32_t>(static_cast<std::int64_t>(x) * source.width / w);
            if (!target.Contains(x0 + x, y0 + y)) continue;
            const std::uint8_t* s = source.Pixel(sx, sy);
            std::uint8_t* t = target.Pixel(static_cast<std::uint32_t>(x0 + x), static_cast<std::uint32_t>(y0 + y));
            t[0] = s[0];
            t[1] = s[1];
            t[2] = s[2];
            t[3] = 255;
        }
    }
}

}  // namespace

ChainGifExport::ChainGifExport(ChainGifHooks hooks) : hooks_(std::move(hooks)) {}

ChainGifExport::~ChainGifExport() {
    if (saveTask_.valid()) saveTask_.wait();
}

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
    steps.back().isFinal = true;
    return steps;
}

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

platform::RgbaImage ChainGifExport::RenderStep(const GifStep& step, std::int32_t canvasWidth,
                                               std::int32_t canvasHeight) {
    platform::RgbaImage frame(GIF_WIDTH, GIF_HEIGHT);
    if (!step.isDrawing) {
        Fill(frame, step.isFinal ? kFinalGuessColour : kGuessColour);
        return frame;
    }
    Fill(frame, kStageColour);
    const int x0 = (GIF_WIDTH - kAreaWidth) / 2;
    const int y0 = (GIF_HEIGHT - kAreaHeight) / 2;
    platform::RgbaImage area;
    if (step.mode == GameSpecialMode::PixelArt) {
        // The canvas size comes from the file: only a grid the game could have used.
        if (canvasWidth > 0 && canvasHeight > 0 && canvasWidth <= kMaxPixelGrid && canvasHeight <= kMaxPixelGrid &&
            !step.lines.empty())
            area = BitmapCreator::CreatePixelCanvas(step.lines, {canvasWidth, canvasHeight}, false);
    } else {
        // Strokes in their sorting order, as the chain's presentation layers them.
        std::vector<LineInformation> lines = step.lines;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.SortingOrder < b.SortingOrder; });
        const auto& config = PNGExport::DefaultConfig();
        const float scale = static_cast<float>(kAreaWidth) / static_cast<float>(config.PngResolution.first);
        area = BitmapCreator::CreateCanvas(lines, {kAreaWidth, kAreaHeight}, config.WorldCoordsPointMin,
                                           config.WorldCoordsPointMax, false, config.BrushFac * scale,
                                           config.DiscFac * scale);
    }
    if (area.Empty()) {
        area = platform::RgbaImage(1, 1);
        Fill(area, {255, 255, 255});
    }
    Blit(area, frame, x0, y0, kAreaWidth, kAreaHeight);
    return frame;
}

std::optional<platform::Bytes> ChainGifExport::Encode(const std::vector<platform::RgbaImage>& frames,
                                                      std::string* error) {
    if (frames.empty()) {
        if (error != nullptr) *error = "no frames";
        return std::nullopt;
    }
    // Every frame is written: no cap by a recording time (16 turns make 34 frames).
    std::vector<platform::RgbaImage> queued = frames;
    queued.push_back(frames.back());
    platform::GifOptions options;
    options.frameDelayMs = kFrameDelayMs;
    options.repeatCount = GIF_LOOP;
    return platform::EncodeGif(queued, options, error);
}

bool ChainGifExport::LoadMatch(const SavedChainMatch& match, std::int32_t round, const std::string& nick) {
    if (processing_) {
        LogHelper::Warn("Already processing a GIF export");
        return false;
    }
    steps_.clear();
    frames_.clear();
    nextStep_ = 0;
    processing_ = true;
    if (hooks_.showWait) closeWait_ = hooks_.showWait("GifExport");
    const auto* chain = match.FindChain(round, nick);
    if (chain == nullptr || chain->empty()) {
        Fail("Invalid chain data for player " + nick + " in round " + std::to_string(round));
        return false;
    }
    steps_ = CreateStepSequence(*chain);
    canvasWidth_ = match.PixelArtCanvasWidth;
    canvasHeight_ = match.PixelArtCanvasHeight;
    fileName_ = GetGifName(hooks_.localisedChainName ? hooks_.localisedChainName() : std::string("Chain"),
                           match.MatchDate, nick, round);
    return true;
}

void ChainGifExport::Update() {
    if (!processing_) return;
    if (saving_) {
        if (saveTask_.valid() && saveTask_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            StopSaving(saveTask_.get());
        return;
    }
    if (nextStep_ < steps_.size()) {
        try {
            frames_.push_back(RenderStep(steps_[nextStep_], canvasWidth_, canvasHeight_));
        } catch (const std::exception& e) {
            LogHelper::Exception("Error capturing frame", e);
        }
        ++nextStep_;
        return;
    }
    StartSaving();
}

void ChainGifExport::StartSaving() {
    if (frames_.empty()) {
        LogHelper::Warn("No frames captured");
        Fail("Error saving GIF");
        return;
    }
    const fs::path folder = hooks_.outputFolder ? hooks_.outputFolder() : ZoIO::GetExportFolder();
    const fs::path path = folder / (fileName_ + ".gif");
    saving_ = true;
    // The frames move to the encoding thread; nothing else touches them meanwhile.
    saveTask_ = std::async(std::launch::async, [frames = std::move(frames_), path]() {
        SaveResult result;
        result.path = path;
        auto bytes = Encode(frames, &result.error);
        if (!bytes) return result;
        const auto status = platform::FileHelper::WriteAtomic(path, *bytes);
        result.ok = status.Ok();
        if (!result.ok) result.error = status.message;
        return result;
    });
    frames_.clear();
}

void ChainGifExport::StopSaving(const SaveResult& result) {
    saving_ = false;
    processing_ = false;
    CloseWait();
    if (!result.ok || !platform::FileHelper::Exists(result.path)) {
        LogHelper::Error("Error: GIF file not found at " + result.path.string() +
                         (result.error.empty() ? "" : " (" + result.error + ")"));
        if (hooks_.showInfo) hooks_.showInfo("GifError");
        return;
    }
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
        LogHelper::Exception("Failed share gif", e);
    }
    if (!GlobalVars::IsMobile() && hooks_.promptOpenFolder)
        hooks_.promptOpenFolder("GifSaved", result.path.parent_path());
}

bool ChainGifExport::WaitForEncoding(std::chrono::milliseconds timeout) const {
    return !saveTask_.valid() || saveTask_.wait_for(timeout) == std::future_status::ready;
}

void ChainGifExport::StopProcessing() {
    processing_ = false;
    CloseWait();
}

void ChainGifExport::Fail(const std::string& logLine) {
    LogHelper::Error(logLine);
    if (hooks_.showInfo) hooks_.showInfo("GifError");
    processing_ = false;
    CloseWait();
}

void ChainGifExport::CloseWait() {
    if (auto close = std::exchange(closeWait_, nullptr)) close();
}

}  // namespace scrivora
