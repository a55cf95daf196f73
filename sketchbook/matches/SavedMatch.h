#pragma once
// The archived form of one Chain, Sync or ML match (a ".zom" file holds exactly one
// SavedMatch), the meta table "matchMetaInfo" that lists them, the sketchbook drawing
// record and the export records derived from a saved match. The byte form is described in
// docs/saved-match-files.md. Everything here is plain data; MatchDAO reads and writes it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "net/party/MatchEnums.h"
#include "net/party/WireOrderedCollections.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

// One drawing step of a chain.
struct SavedChainMatchMeta {
    std::string DrawerChar;
    std::string GuessChar;
    std::string Prompt;
    std::string Guess;
    std::string DrawerNick;
    std::string GuessNick;
    std::vector<LineInformation> Drawing;
    std::string ByID;
    GameSpecialMode DrawMode = GameSpecialMode::Normal;

    bool operator==(const SavedChainMatchMeta&) const = default;
    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using M = SavedChainMatchMeta;
        return Fields(Field(1, "DrawerChar", &M::DrawerChar), Field(2, "GuessChar", &M::GuessChar),
                      Field(3, "Prompt", &M::Prompt), Field(4, "Guess", &M::Guess),
                      Field(5, "DrawerNick", &M::DrawerNick), Field(6, "GuessNick", &M::GuessNick),
                      Field(7, "Drawing", &M::Drawing), Field(8, "ByID", &M::ByID), Field(9, "DrawMode", &M::DrawMode));
    }
};

// One entry of a round's map from chain starter to the chain: the key in field 1, one
// field 2 per step, which is the byte form of a map entry whose value is a list.
struct SavedChain {
    std::string Starter;
    std::vector<SavedChainMatchMeta> Steps;

    bool operator==(const SavedChain&) const = default;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Starter", &SavedChain::Starter).AlwaysWritten(), Field(2, "Steps", &SavedChain::Steps));
    }
};

// One drawing turn of a Sync match (DrawMode is field 9, not 6).
struct SavedSyncMatchMeta {
    std::string GuessChar;
    std::string Prompt;
    std::string DrawerNick;
    std::vector<LineInformation> Drawing;
    std::string ByID;
    GameSpecialMode DrawMode = GameSpecialMode::Normal;

    bool operator==(const SavedSyncMatchMeta&) const = default;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using M = SavedSyncMatchMeta;
        return Fields(Field(1, "GuessChar", &M::GuessChar), Field(2, "Prompt", &M::Prompt),
                      Field(3, "DrawerNick", &M::DrawerNick), Field(4, "Drawing", &M::Drawing),
                      Field(5, "ByID", &M::ByID), Field(9, "DrawMode", &M::DrawMode));
    }
};

// One drawing judged by the on-device classifier.
struct SavedMLMatchMeta {
    std::string GuessChar;
    std::string Prompt;
    std::string DrawerNick;
    std::vector<LineInformation> Drawing;
    bool Correct = false;
    float Confidence = 0.0f;
    std::string ByID;
    GameSpecialMode DrawMode = GameSpecialMode::Normal;

    bool operator==(const SavedMLMatchMeta&) const = default;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using M = SavedMLMatchMeta;
        return Fields(Field(1, "GuessChar", &M::GuessChar), Field(2, "Prompt", &M::Prompt),
                      Field(3, "DrawerNick", &M::DrawerNick), Field(4, "Drawing", &M::Drawing),
                      Field(5, "Correct", &M::Correct), Field(6, "Confidence", &M::Confidence),
                      Field(7, "ByID", &M::ByID), Field(8, "DrawMode", &M::DrawMode));
    }
};

// One image to export. The lines are the exporter's own copy, so a worker can read them
// while the match goes on.
struct DrawingExport {
    std::string DrawerNick;
    std::string Prompt;
    std::vector<LineInformation> Lines;
    bool IsPixelArt = false;
    std::int32_t ImgNumInChain = -1;
    std::int32_t PixelArtCanvasWidth = 0;
    std::int32_t PixelArtCanvasHeight = 0;
    std::string FileName;

    bool operator==(const DrawingExport&) const = default;
    // "Ann - 2 - cat", or "Ann - cat" without a number.
    std::string Identifier() const;
};

class SavedChainMatch;
class SavedSyncMatch;
class SavedMLMatch;

class SavedMatch {
public:
    // The format version new records are written with.
    static constexpr std::int32_t LATEST = 1;

    virtual ~SavedMatch() = default;

    std::string Id;
    std::int64_t MatchDate = 0;  // local-clock ticks (100 ns since 0001-01-01)
    scrivora::GameMode GameMode = scrivora::GameMode::Chain;
    bool Favorited = false;
    // Only files of version 0 carry it (the match-wide mode, now kept per drawing).
    std::vector<GameSpecialMode> Modifiers;
    std::string Wordlist;
    std::int32_t PixelArtCanvasWidth = 0;
    std::int32_t PixelArtCanvasHeight = 0;
    std::int32_t Version = 0;

    virtual std::vector<DrawingExport> GetAllImages() const { return GetAllImagesOf(std::nullopt); }
    // The drawings whose ByID is `id`; all of them without an id.
    virtual std::vector<DrawingExport> GetAllImagesOf(const std::optional<std::string>& id) const = 0;
    virtual std::string ToString() const;

    // "{mode} - {yyyy-MM-dd HH-mm} - {identifier}" with the localised mode name.
    std::string FileNameOnExport(const std::string& localisedModeName, const std::string& identifier) const;
    // The lines of a pixel-art drawing of this match as filled squares (normalised).
    std::vector<LineInformation> ConvertPixelArtToVector(std::span<const LineInformation> lines) const;
    LineInformation CreateFromBlockIndex(const LineInformation& line, float blockWidth, float blockHeight) const;
    // The pixel-art granularity index 0 to 3 of an archived canvas size, or -1 (logged).
    static std::int32_t GetGranularityThroughCanvasSize(std::int32_t canvasWidth, std::int32_t canvasHeight);

    using ProtoSubtypes = platform::proto::SubtypeList<SavedMatch, platform::proto::Subtype<500, SavedChainMatch>,
                                                       platform::proto::Subtype<501, SavedSyncMatch>,
                                                       platform::proto::Subtype<502, SavedMLMatch>>;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using M = SavedMatch;
        return Fields(Field(1, "Id", &M::Id), Field(2, "MatchDate", &M::MatchDate), Field(3, "GameMode", &M::GameMode),
                      Field(4, "Favorited", &M::Favorited), Field(5, "Modifiers", &M::Modifiers),
                      Field(6, "Wordlist", &M::Wordlist), Field(7, "PixelArtCanvasWidth", &M::PixelArtCanvasWidth),
                      Field(8, "PixelArtCanvasHeight", &M::PixelArtCanvasHeight), Field(9, "Version", &M::Version));
    }

protected:
    SavedMatch() = default;
    SavedMatch(const SavedMatch&) = default;
    SavedMatch& operator=(const SavedMatch&) = default;
};

class SavedChainMatch final : public SavedMatch {
public:
    using ProtoBase = SavedMatch;
    using RoundChains = std::vector<SavedChain>;

    // Round number -> the round's chains by starter key, in insertion order.
    WireOrderedMap<std::int32_t, RoundChains> Chains;

    std::vector<DrawingExport> GetAllImagesOf(const std::optional<std::string>& id) const override;
    std::string ToString() const override;

    // The export records of one chain (numbered from 1 among the kept steps).
    static std::vector<DrawingExport> AsExportable(const std::vector<SavedChainMatchMeta>& chain,
                                                   const std::optional<std::string>& id);
    // The chain of `starter` in `round`, or null.
    const std::vector<SavedChainMatchMeta>* FindChain(std::int32_t round, const std::string& starter) const;
    // Sets the starter's chain of a round: a starter already there keeps its place and
    // gets the new list.
    static void SetChain(RoundChains& round, const std::string& starter, std::vector<SavedChainMatchMeta> steps);
    // Merges repeated starter keys of every round (a later one replaces the earlier list).
    void NormaliseStarters();

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Chains", &SavedChainMatch::Chains));
    }
};

class SavedSyncMatch final : public SavedMatch {
public:
    using ProtoBase = SavedMatch;
    WireOrderedMap<std::int32_t, std::vector<SavedSyncMatchMeta>> Content;

    std::vector<DrawingExport> GetAllImagesOf(const std::optional<std::string>& id) const override;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Content", &SavedSyncMatch::Content));
    }
};

class SavedMLMatch final : public SavedMatch {
public:
    using ProtoBase = SavedMatch;
    WireOrderedMap<std::int32_t, std::vector<SavedMLMatchMeta>> Content;

    std::vector<DrawingExport> GetAllImagesOf(const std::optional<std::string>& id) const override;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Content", &SavedMLMatch::Content));
    }
};

// One row of the meta table: copies of a match's list fields, and the parsed match once
// it has been loaded (not stored).
struct MatchMetaInfoTableEntry {
    std::string Id;
    std::int64_t MatchDate = 0;
    bool Favorited = false;
    std::string Wordlist;
    scrivora::GameMode GameMode = scrivora::GameMode::Chain;
    std::shared_ptr<scrivora::SavedMatch> SavedMatch;

    static std::shared_ptr<MatchMetaInfoTableEntry> FromSavedMatch(std::shared_ptr<scrivora::SavedMatch> match);

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using E = MatchMetaInfoTableEntry;
        return Fields(Field(1, "Id", &E::Id), Field(2, "MatchDate", &E::MatchDate),
                      Field(3, "Favorited", &E::Favorited), Field(4, "Wordlist", &E::Wordlist),
                      Field(5, "GameMode", &E::GameMode));
    }
};

// A set of entry objects; two entries may carry the same id and the order has no meaning.
struct MatchMetaInfoTable {
    std::vector<std::shared_ptr<MatchMetaInfoTableEntry>> Entries;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Entries", &MatchMetaInfoTable::Entries));
    }
};

// One sketchbook drawing (its file form belongs to the sketches tab).
struct SavedDrawing {
    std::vector<LineInformation> Lines;
    std::int64_t DateTicks = 0;
    std::string Title;
    std::vector<std::uint8_t> PngThumbnail;
    bool IsPixelArt = false;
    std::int32_t PixelArtCanvasWidth = 0;
    std::int32_t PixelArtCanvasHeight = 0;
    std::int32_t Granularity = 0;

    SavedDrawing() = default;
    // An empty drawing created now.
    SavedDrawing(std::string title, bool isPixelArt);
    // Renders the lines (pixel art as squares over the canvas size) into the PNG thumbnail.
    void UpdateThumbnail();

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using D = SavedDrawing;
        return Fields(Field(1, "Lines", &D::Lines), Field(2, "DateTicks", &D::DateTicks), Field(3, "Title", &D::Title),
                      Field(4, "PngThumbnail", &D::PngThumbnail), Field(5, "IsPixelArt", &D::IsPixelArt),
                      Field(6, "PixelArtCanvasWidth", &D::PixelArtCanvasWidth),
                      Field(7, "PixelArtCanvasHeight", &D::PixelArtCanvasHeight),
                      Field(8, "Granularity", &D::Granularity));
    }
};

// Decodes one match file's bytes; null (with the reason in `error`) when the bytes do not
// decode or name none of the three kinds.
std::shared_ptr<SavedMatch> DecodeSavedMatch(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
platform::Bytes EncodeSavedMatch(const SavedMatch& match);

}  // namespace scrivora
