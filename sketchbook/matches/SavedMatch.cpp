// The archived match and meta table forms; blocks off the canvas from a damaged file are dropped.
#include "sketchbook/matches/SavedMatch.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "drawing/PNGExport.h"
#include "drawing/VectorDrawingContainer.h"
#include "drawing/pixel/PixelGridSize.h"
#include "platform/codec/ProtoCodec.h"
#include "sketchbook/matches/LocalTicks.h"

namespace scrivora {

namespace {

// Turns archived match records into flat lists of drawings for export, into text, and into table
// entries, and converts them to and from their encoded bytes. Exports take one path for every
// match kind: rounds are walked in stored order, optionally filtered by player id, and each
// drawing is copied into an export record. Chain matches keep their chains in a list per round,
// and decoding normalises that list so that each starter appears once, which the lookup by starter
// relies on. Pixel art is stored as block positions and has to be converted to squares before it
// can be drawn as vector lines.
DrawingExport ExportOf(const std::string& nick, const std::string& prompt, const std::vector<LineInformation>& lines,
                       GameSpecialMode mode) {
    DrawingExport e;
    e.DrawerNick = nick;
    e.Prompt = prompt;
    e.Lines = lines;
    e.IsPixelArt = mode == GameSpecialMode::PixelArt;
    return e;
}

// Works for any record type with these field names, which lets the sync and ML matches share it.
// Without an id every drawing is taken. The records get no chain number, unlike those of a chain
// match.
template <class Meta>
std::vector<DrawingExport> ExportsOfRounds(const WireOrderedMap<std::int32_t, std::vector<Meta>>& content,
                                           const std::optional<std::string>& id) {
    std::vector<DrawingExport> result;
    for (const auto& [round, metas] : content) {
        (void)round;
        for (const Meta& meta : metas) {
            if (id && meta.ByID != *id) continue;
            result.push_back(ExportOf(meta.DrawerNick, meta.Prompt, meta.Drawing, meta.DrawMode));
        }
    }
    return result;
}

}  // namespace

std::string SavedChainMatchMeta::ToString() const {
    std::string first = "None";
    if (!Drawing.empty() && !Drawing.front().Points.empty()) first = Drawing.front().Points.front().ToString();
    return "DrawerChar: " + DrawerChar + ", GuessChar: " + GuessChar + ", Prompt: '" + Prompt + "', Guess: '" + Guess +
           "', DrawerNick: '" + DrawerNick + "', GuessNick: '" + GuessNick + "', " +
           "LineCount: " + std::to_string(Drawing.size()) + ", " + "FirstLineCoords: " + first + ", ByID: " + ByID +
           ", " + "DrawMode: " + EnumToString(DrawMode);
}

// The number appears only when it is not negative: nick "Ann", number 2 and prompt "cat" give "Ann
// - 2 - cat", and a negative number gives "Ann - cat".
std::string DrawingExport::Identifier() const {
    std::string text = DrawerNick + " -";
    if (ImgNumInChain >= 0) text += " " + std::to_string(ImgNumInChain) + " -";
    return text + " " + Prompt;
}

std::string SavedMatch::ToString() const {
    return "SavedMatch " + Id + " (mode " + std::to_string(static_cast<int>(GameMode)) + ", version " +
           std::to_string(Version) + ")";
}

// The time uses a hyphen between hour and minute because Windows forbids colons in file names. It
// stops at minutes, so matches of the same mode and minute are told apart only by the identifier.
// Forbidden characters in the mode name or identifier are not removed here.
std::string SavedMatch::FileNameOnExport(const std::string& localisedModeName, const std::string& identifier) const {
    const LocalDateTime t = LocalTicks::ToDateTime(MatchDate);
    std::array<char, 32> date{};
    std::snprintf(date.data(), date.size(), "%04d-%02d-%02d %02d-%02d", t.year, t.month, t.day, t.hour, t.minute);
    return localisedModeName + " - " + date.data() + " - " + identifier;
}

std::vector<LineInformation> SavedMatch::ConvertPixelArtToVector(std::span<const LineInformation> lines) const {
    if (lines.empty()) return {};
    // Sizes and block positions come from a file: a block off the canvas (or a canvas of
    // no size) is dropped rather than turned into a square far away.
    if (PixelArtCanvasWidth <= 0 || PixelArtCanvasHeight <= 0) {
        LogHelper::Warn("Pixel art without a canvas size (" + std::to_string(PixelArtCanvasWidth) + " x " +
                        std::to_string(PixelArtCanvasHeight) + ") is not shown");
        return {};
    }
    // Block sizes are fractions of the canvas: 44 columns make each block 1/44, about 0.023, wide.
    // The check above also keeps these divisions from dividing by zero.
    const float bw = 1.0f / static_cast<float>(PixelArtCanvasWidth);
    const float bh = 1.0f / static_cast<float>(PixelArtCanvasHeight);
    std::vector<LineInformation> squares;
    squares.reserve(lines.size());
    std::size_t dropped = 0;
    for (const LineInformation& line : lines) {
        // Only the first point of a line gives its block position. The upper bounds are exclusive,
        // so on a canvas 44 wide an x of 43 is kept and 44 is dropped. NaN fails the comparisons
        // and is dropped as well.
        const bool onCanvas = !line.Points.empty() && line.Points.front().x >= 0.0f &&
                              line.Points.front().x < static_cast<float>(PixelArtCanvasWidth) &&
                              line.Points.front().y >= 0.0f &&
                              line.Points.front().y < static_cast<float>(PixelArtCanvasHeight);
        if (!onCanvas) {
            ++dropped;
            continue;
        }
        squares.push_back(CreateFromBlockIndex(line, bw, bh));
    }
    if (dropped > 0) LogHelper::Warn("Dropped " + std::to_string(dropped) + " pixel-art blocks off the canvas");
    return squares;
}

LineInformation SavedMatch::CreateFromBlockIndex(const LineInformation& line, float blockWidth,
                                                 float blockHeight) const {
    return VectorDrawingContainer::CreateFromBlockIndex(line, blockWidth, blockHeight, PixelArtCanvasHeight);
}

// Returns the index of the size factor, 0 to 3, or -1 when neither the archived table nor the
// drawing subsystem's grids match. Callers must check for -1 before using the result as an index.
std::int32_t SavedMatch::GetGranularityThroughCanvasSize(std::int32_t canvasWidth, std::int32_t canvasHeight) {
    // The archived table: multipliers taken in single precision, widened, times the base
    // sizes, truncated.
    static constexpr std::array<float, 4> kMultipliers{0.7f, 1.0f, 1.41f, 1.75f};
    for (int i = 0; i < 4; ++i) {
        // Widening the float instead of using a double literal changes the result: 0.7f is
        // slightly below 0.7, so 20 rows become 13.9999998 and truncate to 13, not 14. Index 0
        // therefore matches 22 by 13 or 27 by 13.
        const double m = static_cast<double>(kMultipliers[static_cast<std::size_t>(i)]);
        const auto w32 = static_cast<std::int32_t>(m * 32);
        const auto w40 = static_cast<std::int32_t>(m * 40);
        const auto h = static_cast<std::int32_t>(m * 20);
        if (h == canvasHeight && (w32 == canvasWidth || w40 == canvasWidth)) return i;
    }
    // The canvases the drawing subsystem really gives matches (44 by 22 at factor 1):
    // without them a match's pixel art could never be copied to the sketchbook.
    for (int i = 0; i < 4; ++i) {
        const PixelGridSize grid = PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(i);
        if (grid.columns == canvasWidth && grid.rows == canvasHeight) return i;
    }
    LogHelper::Error(
        "Could not find granularity for given canvas size, check if the factor or size is modified and synchronized "
        "here");
    return -1;
}

std::vector<DrawingExport> SavedChainMatch::AsExportable(const std::vector<SavedChainMatchMeta>& chain,
                                                         const std::optional<std::string>& id) {
    std::vector<DrawingExport> result;
    std::int32_t number = 0;
    for (const SavedChainMatchMeta& step : chain) {
        if (id && step.ByID != *id) continue;
        DrawingExport e = ExportOf(step.DrawerNick, step.Prompt, step.Drawing, step.DrawMode);
        // Counts only the steps that pass the filter. For steps by A, B, A and the id of A, the
        // images are numbered 1 and 2, not 1 and 3.
        e.ImgNumInChain = ++number;
        result.push_back(std::move(e));
    }
    return result;
}

std::vector<DrawingExport> SavedChainMatch::GetAllImagesOf(const std::optional<std::string>& id) const {
    std::vector<DrawingExport> result;
    for (const auto& [round, chains] : Chains) {
        (void)round;
        for (const SavedChain& chain : chains) {
            // Each chain is exported by its own call, so numbering starts again at 1 for every
            // chain.
            auto part = AsExportable(chain.Steps, id);
            for (auto& e : part) result.push_back(std::move(e));
        }
    }
    return result;
}

std::string SavedChainMatch::ToString() const {
    std::string text;
    for (const auto& [round, chains] : Chains) {
        text += "Round: " + std::to_string(round) + "\n";
        for (const SavedChain& chain : chains) {
            text += std::string(38, '-') + "\n";
            text += "Chain Owner: " + chain.Starter + "\n";
            for (const SavedChainMatchMeta& step : chain.Steps) text += "\t\t" + step.ToString() + "\n";
        }
        text += std::string(37, '=') + "\n";
    }
    return text;
}

// Null when the round or the starter is unknown. The pointer refers into Chains, so it must not be
// kept across a change to them.
const std::vector<SavedChainMatchMeta>* SavedChainMatch::FindChain(std::int32_t round,
                                                                   const std::string& starter) const {
    const RoundChains* chains = Chains.find_value(round);
    if (chains == nullptr) return nullptr;
    for (const SavedChain& chain : *chains)
        if (chain.Starter == starter) return &chain.Steps;
    return nullptr;
}

// Replaces the steps of an existing starter in place, keeping its position, and appends otherwise.
// Adding chains only through here keeps starters unique within a round.
void SavedChainMatch::SetChain(RoundChains& round, const std::string& starter, std::vector<SavedChainMatchMeta> steps) {
    for (SavedChain& chain : round) {
        if (chain.Starter == starter) {
            chain.Steps = std::move(steps);
            return;
        }
    }
    round.push_back(SavedChain{starter, std::move(steps)});
}

// Merges repeated starters within a round: the first occurrence sets the position and the last one
// supplies the steps. Chains A, B, A become A with the third chain's steps, followed by B. Running
// it again changes nothing.
void SavedChainMatch::NormaliseStarters() {
    WireOrderedMap<std::int32_t, RoundChains> merged;
    for (const auto& [round, chains] : Chains) {
        RoundChains unique;
        for (const SavedChain& chain : chains) SetChain(unique, chain.Starter, chain.Steps);
        merged.insert_or_assign(round, std::move(unique));
    }
    Chains = std::move(merged);
}

std::vector<DrawingExport> SavedSyncMatch::GetAllImagesOf(const std::optional<std::string>& id) const {
    return ExportsOfRounds(Content, id);
}

std::vector<DrawingExport> SavedMLMatch::GetAllImagesOf(const std::optional<std::string>& id) const {
    return ExportsOfRounds(Content, id);
}

// A null match yields an entry with default fields, never a null pointer.
std::shared_ptr<MatchMetaInfoTableEntry> MatchMetaInfoTableEntry::FromSavedMatch(
    std::shared_ptr<scrivora::SavedMatch> match) {
    auto entry = std::make_shared<MatchMetaInfoTableEntry>();
    if (match == nullptr) return entry;
    entry->Id = match->Id;
    entry->MatchDate = match->MatchDate;
    entry->Favorited = match->Favorited;
    entry->Wordlist = match->Wordlist;
    entry->GameMode = match->GameMode;
    // Moved last, because the parameter is null afterwards and the fields above are read through
    // it. The entry then shares ownership of the match.
    entry->SavedMatch = std::move(match);
    return entry;
}

SavedDrawing::SavedDrawing(std::string title, bool isPixelArt)
    : DateTicks(LocalTicks::Now()), Title(std::move(title)), IsPixelArt(isPixelArt) {}

void SavedDrawing::UpdateThumbnail() {
    // Declared outside the branch because the span only views its elements; inside it, the squares
    // would be destroyed before the image is made.
    std::vector<LineInformation> squares;
    std::span<const LineInformation> lines = Lines;
    if (IsPixelArt) {
        squares = VectorDrawingContainer::ConvertPixelArtToVector(Lines, PixelArtCanvasWidth, PixelArtCanvasHeight);
        lines = squares;
    }
    // When no image can be made, the previous thumbnail stays.
    if (auto png = PNGExport::CreateByteArray(lines, PNGExport::ThumbnailConfig())) PngThumbnail = std::move(*png);
}

// Returns null on failure and, if `error` is given, fills it with the decoder's message, or with
// "no record" when decoding succeeded but produced nothing. On success `error` is left untouched.
std::shared_ptr<SavedMatch> DecodeSavedMatch(std::span<const std::uint8_t> bytes, std::string* error) {
    std::unique_ptr<SavedMatch> match;
    const auto result = platform::proto::DecodeNew(bytes, match);
    if (!result || match == nullptr) {
        if (error != nullptr) *error = result ? std::string("no record") : result.Error();
        return nullptr;
    }
    // Only chain matches need this step. It runs before the match is handed out, so callers never
    // see repeated starters from a file.
    if (auto* chain = dynamic_cast<SavedChainMatch*>(match.get())) chain->NormaliseStarters();
    return std::shared_ptr<SavedMatch>(std::move(match));
}

platform::Bytes EncodeSavedMatch(const SavedMatch& match) { return platform::proto::Encode(match); }

}  // namespace scrivora
