// Byte fixtures of the saved-match records and the meta table, and the operations on a
// saved match (export lists, names, granularity, pixel squares).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/codec/ProtoCodec.h"
#include "sketchbook/matches/LocalTicks.h"
#include "sketchbook/matches/SavedMatch.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A Sync match: subtype field 501 first, then the base fields; negative canvas sizes and
// date as ten-byte varints; the drawing mode in field 9 of the meta.
const Bytes kSyncFile = {0xAA, 0x1F, 0x14, 0x0A, 0x12, 0x08, 0x02, 0x12, 0x0E, 0x0A, 0x01, 0x63, 0x12, 0x01,
                         0x70, 0x1A, 0x01, 0x6E, 0x2A, 0x01, 0x62, 0x48, 0x03, 0x0A, 0x01, 0x61, 0x10, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x18, 0x01, 0x20, 0x01, 0x32,
                         0x01, 0x77, 0x38, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x40,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x48, 0x01};

// An ML match: round key 0 kept in its entry, the confidence as a fixed32 float.
const Bytes kMLFile = {0xB2, 0x1F, 0x10, 0x0A, 0x0E, 0x08, 0x00, 0x12, 0x0A, 0x12, 0x01, 0x70, 0x28,
                       0x01, 0x35, 0x00, 0x00, 0x00, 0x3F, 0x0A, 0x01, 0x6D, 0x18, 0x02, 0x48, 0x01};

// A Chain match: round 1 -> starter "Ann" -> one step with one stroke (a map of maps of
// lists), and an unpacked modifier list.
const Bytes kChainFile = {0xA2, 0x1F, 0x46, 0x0A, 0x44, 0x08, 0x01, 0x12, 0x40, 0x0A, 0x03, 0x41, 0x6E, 0x6E,
                          0x12, 0x39, 0x1A, 0x03, 0x63, 0x61, 0x74, 0x22, 0x03, 0x64, 0x6F, 0x67, 0x2A, 0x03,
                          0x42, 0x6F, 0x62, 0x32, 0x03, 0x3F, 0x3F, 0x3F, 0x3A, 0x21, 0x12, 0x0A, 0x0D, 0x00,
                          0x00, 0x00, 0x3F, 0x15, 0x00, 0x00, 0x80, 0x3E, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x55, 0x39, 0x8E, 0xE3, 0x3F, 0x5D, 0x00, 0x00, 0x80,
                          0x3F, 0x48, 0x01, 0x0A, 0x01, 0x63, 0x28, 0x02, 0x48, 0x01};

// The meta table with one entry (negative date).
const Bytes kTable = {0x0A, 0x15, 0x0A, 0x01, 0x61, 0x10, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0x01, 0x18, 0x01, 0x22, 0x01, 0x77, 0x28, 0x01};

// These values match kSyncFile byte for byte. The -1 of the date and of both canvas sizes is
// sign-extended to 64 bits and takes ten bytes each, while the empty stroke list of the drawing
// writes no field at all.
SavedSyncMatch SyncRecord() {
    SavedSyncMatch m;
    m.Id = "a";
    m.MatchDate = -1;
    m.GameMode = GameMode::Sync;
    m.Favorited = true;
    m.Wordlist = "w";
    m.PixelArtCanvasWidth = -1;
    m.PixelArtCanvasHeight = -1;
    m.Version = 1;
    m.Content[2].push_back(SavedSyncMatchMeta{"c", "p", "n", {}, "b", GameSpecialMode::PixelArt});
    return m;
}

SavedChainMatch ChainRecord() {
    SavedChainMatch m;
    m.Id = "c";
    m.Modifiers = {GameSpecialMode::Weight};
    m.Version = 1;
    // Only the point is set, yet kChainFile also holds a ten-byte -1 and the floats 1.7777778 and
    // 1.0 for this stroke. Defaults other than zero are written out, so changing one in
    // LineInformation changes the bytes.
    LineInformation line;
    line.Points = {{0.5f, 0.25f}};
    SavedChainMatchMeta step;
    step.Prompt = "cat";
    step.Guess = "dog";
    step.DrawerNick = "Bob";
    step.GuessNick = "???";
    step.Drawing = {line};
    step.DrawMode = GameSpecialMode::Invisible;
    m.Chains[1].push_back(SavedChain{"Ann", {step}});
    return m;
}

// Encoding is compared with fixed bytes and not only with its own decoding: a round trip would
// still pass if both sides changed together, while files already on disk would no longer be
// readable.
TEST(SavedMatchFormat, EveryKindEncodesToItsFixtureAndDecodesBack) {
    EXPECT_EQ(EncodeSavedMatch(SyncRecord()), kSyncFile);
    EXPECT_EQ(EncodeSavedMatch(ChainRecord()), kChainFile);
    SavedMLMatch ml;
    ml.Id = "m";
    ml.GameMode = GameMode::ML;
    ml.Version = 1;
    SavedMLMatchMeta meta;
    meta.Prompt = "p";
    meta.Correct = true;
    meta.Confidence = 0.5f;
    // Round key 0 is a zero value, which a plain field would leave out; the map entry in kMLFile
    // still spells it as 08 00.
    ml.Content[0].push_back(meta);
    EXPECT_EQ(EncodeSavedMatch(ml), kMLFile);

    auto sync = std::dynamic_pointer_cast<SavedSyncMatch>(DecodeSavedMatch(kSyncFile));
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->MatchDate, -1);
    EXPECT_EQ(sync->PixelArtCanvasWidth, -1);
    EXPECT_EQ(sync->PixelArtCanvasHeight, -1);
    EXPECT_TRUE(sync->Favorited);
    ASSERT_NE(sync->Content.find_value(2), nullptr);
    EXPECT_EQ(sync->Content.find_value(2)->front().DrawMode, GameSpecialMode::PixelArt);

    auto decodedMl = std::dynamic_pointer_cast<SavedMLMatch>(DecodeSavedMatch(kMLFile));
    ASSERT_NE(decodedMl, nullptr);
    EXPECT_FLOAT_EQ(decodedMl->Content.find_value(0)->front().Confidence, 0.5f);
    EXPECT_EQ(decodedMl->Wordlist, "");
    EXPECT_EQ(decodedMl->PixelArtCanvasWidth, 0);

    auto chain = std::dynamic_pointer_cast<SavedChainMatch>(DecodeSavedMatch(kChainFile));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Chains, ChainRecord().Chains);
    EXPECT_EQ(chain->Modifiers, std::vector<GameSpecialMode>{GameSpecialMode::Weight});
}

// MatchDate -2 becomes the varint FE, eight times FF, then 01. With its tag that is 11 of the 21
// bytes (0x15) announced for the entry; id and wordlist take 3 each, the flag and the game mode 2
// each.
TEST(SavedMatchFormat, MetaTableFixture) {
    MatchMetaInfoTable table;
    auto entry = std::make_shared<MatchMetaInfoTableEntry>();
    entry->Id = "a";
    entry->MatchDate = -2;
    entry->Favorited = true;
    entry->Wordlist = "w";
    entry->GameMode = GameMode::Sync;
    table.Entries.push_back(entry);
    EXPECT_EQ(platform::proto::Encode(table), kTable);

    MatchMetaInfoTable decoded;
    ASSERT_TRUE(platform::proto::DecodeInto(kTable, decoded));
    ASSERT_EQ(decoded.Entries.size(), 1U);
    EXPECT_EQ(decoded.Entries[0]->MatchDate, -2);
    EXPECT_EQ(decoded.Entries[0]->GameMode, GameMode::Sync);
}

TEST(SavedMatchFormat, SubtypeAnywhereMissingVersionAndUnreadableFiles) {
    // The subtype field after the base fields: still the Sync match.
    Bytes late(kSyncFile.begin() + 23, kSyncFile.end());
    // The first 23 bytes are the whole subtype field: two for the tag, one for the length 0x14 and
    // 20 of content. Moving them behind the base fields must not matter, since protobuf fields may
    // arrive in any order.
    late.insert(late.end(), kSyncFile.begin(), kSyncFile.begin() + 23);
    auto sync = std::dynamic_pointer_cast<SavedSyncMatch>(DecodeSavedMatch(late));
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->Id, "a");
    // Without field 9 the file is version 0.
    Bytes old(kSyncFile.begin(), kSyncFile.end() - 2);
    // The two bytes left out of old are 48 01, the tag and value of field 9; an absent number
    // reads as 0.
    EXPECT_EQ(DecodeSavedMatch(old)->Version, 0);
    EXPECT_EQ(DecodeSavedMatch(kSyncFile)->Version, 1);
    // No subtype, truncated or garbage: unreadable.
    std::string error;
    // These bytes are well-formed and hold an id and a date, but nothing says which kind of match
    // to build, so the result is null with a reason.
    EXPECT_EQ(DecodeSavedMatch(Bytes(kSyncFile.begin() + 23, kSyncFile.end()), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(DecodeSavedMatch(Bytes(kChainFile.begin(), kChainFile.begin() + 30)), nullptr);
    // Zero bytes form a valid protobuf message with nothing but defaults; it is refused for want
    // of a subtype.
    EXPECT_EQ(DecodeSavedMatch(Bytes{}), nullptr);
    EXPECT_EQ(DecodeSavedMatch(Bytes{0xFF, 0xFF, 0xFF}), nullptr);
}

// The starter acts as a map key within the round, so a repeated one overwrites the value but keeps
// the position of its first use. Ann with one step, Cid, Ann with none comes back as Ann with
// none, then Cid.
TEST(SavedMatchFormat, RepeatedStarterInARoundKeepsTheLaterChainInTheFirstPlace) {
    SavedChainMatch m = ChainRecord();
    m.Chains[1].push_back(SavedChain{"Cid", {}});
    m.Chains[1].push_back(SavedChain{"Ann", {}});
    auto decoded = std::dynamic_pointer_cast<SavedChainMatch>(DecodeSavedMatch(EncodeSavedMatch(m)));
    ASSERT_NE(decoded, nullptr);
    const auto& round = *decoded->Chains.find_value(1);
    ASSERT_EQ(round.size(), 2U);
    EXPECT_EQ(round[0].Starter, "Ann");
    EXPECT_TRUE(round[0].Steps.empty());
    EXPECT_EQ(round[1].Starter, "Cid");
}

TEST(SavedMatchExports, ChainNumbersKeptStepsAndSyncHasNoNumber) {
    SavedChainMatch m;
    auto step = [](const char* nick, const char* by, const char* prompt, GameSpecialMode mode) {
        SavedChainMatchMeta s;
        s.DrawerNick = nick;
        s.ByID = by;
        s.Prompt = prompt;
        s.DrawMode = mode;
        return s;
    };
    m.Chains[1].push_back(
        SavedChain{"Ann",
                   {step("Ann", "A", "cat", GameSpecialMode::Normal), step("Bob", "B", "dog", GameSpecialMode::Normal),
                    step("Ann", "A", "cow", GameSpecialMode::PixelArt)}});
    m.Chains[2].push_back(SavedChain{"Bob", {step("Bob", "B", "sun", GameSpecialMode::Normal)}});
    const auto all = m.GetAllImages();
    ASSERT_EQ(all.size(), 4U);
    EXPECT_EQ(all[2].ImgNumInChain, 3);
    EXPECT_TRUE(all[2].IsPixelArt);
    // Numbers start again with each chain, so the first step of Bob's chain is 1 and not 4.
    EXPECT_EQ(all[3].Identifier(), "Bob - 1 - sun");
    // The filter goes by ByID, not by nick, and numbers only what it keeps: "cow" is 3 among all
    // images but 2 among those of player A, because Bob's step in between is passed over.
    const auto own = m.GetAllImagesOf(std::string("A"));
    ASSERT_EQ(own.size(), 2U);
    EXPECT_EQ(own[0].ImgNumInChain, 1);
    EXPECT_EQ(own[1].ImgNumInChain, 2);
    EXPECT_EQ(own[1].Identifier(), "Ann - 2 - cow");

    SavedSyncMatch sync = SyncRecord();
    const auto images = sync.GetAllImagesOf(std::string("b"));
    ASSERT_EQ(images.size(), 1U);
    EXPECT_EQ(images[0].Identifier(), "n - p");
    EXPECT_TRUE(sync.GetAllImagesOf(std::string("x")).empty());
}

TEST(SavedMatchExports, FileNameUsesTheMatchDateOnA24HourClock) {
    SavedChainMatch m;
    // 18:07:59 turns into 18-07: the hour is not folded to 06, the seconds are dropped, and a dash
    // stands for the colon, which Windows does not allow in file names.
    m.MatchDate = LocalTicks::FromDateTime({2024, 5, 1, 18, 7, 59});
    DrawingExport e;
    e.DrawerNick = "Ann";
    e.Prompt = "cat";
    e.ImgNumInChain = 2;
    EXPECT_EQ(m.FileNameOnExport("Chain", e.Identifier()), "Chain - 2024-05-01 18-07 - Ann - 2 - cat");
    EXPECT_EQ(LocalTicks::ToDateTime(LocalTicks::kUnixEpochTicks).year, 1970);
    EXPECT_EQ(LocalTicks::FromDateTime({1, 1, 1, 0, 0, 0}), 0);
}

TEST(SavedMatchGranularity, ArchivedTableAndTheDrawingCanvases) {
    testsupport::ScopedLogCapture log;
    struct Case {
        int w, h, expected;
    };
    // Several sizes share one granularity: 22x13, 27x13 and 31x15 all give 0. Being close is not
    // enough, as 28x14 gives -1 just like the zero and negative sizes.
    const Case cases[] = {{22, 13, 0}, {27, 13, 0}, {40, 20, 1},  {32, 20, 1}, {56, 28, 2},
                          {45, 28, 2}, {56, 35, 3}, {70, 35, 3},  {31, 15, 0}, {44, 22, 1},
                          {62, 31, 2}, {77, 38, 3}, {28, 14, -1}, {0, 0, -1},  {-1, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SavedMatch::GetGranularityThroughCanvasSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
    EXPECT_NE(log.Text().find("Could not find granularity for given canvas size"), std::string::npos);
}

TEST(SavedMatchPixelArt, BlockBecomesASquareFromTheTop) {
    SavedChainMatch m;
    m.PixelArtCanvasWidth = 32;
    m.PixelArtCanvasHeight = 20;
    LineInformation block;
    block.DrawElementType = DrawElementT::PixelArt;
    block.Points = {{0.0f, 0.0f}};
    block.Color = 0x123456;
    // On 32x20 a cell is 1/32 = 0.03125 wide and 1/20 = 0.05 high. Rows count from the top while
    // normalised y grows upwards, so row 0 spans 1 - 0.05 = 0.95 to 1.0; p[0] is the lower left
    // corner, p[2] the upper right.
    const auto squares = m.ConvertPixelArtToVector(std::vector<LineInformation>{block});
    ASSERT_EQ(squares.size(), 1U);
    const auto& p = squares[0].Points;
    ASSERT_EQ(p.size(), 4U);
    EXPECT_FLOAT_EQ(p[0].x, 0.0f);
    EXPECT_FLOAT_EQ(p[0].y, 0.95f);
    EXPECT_FLOAT_EQ(p[2].x, 0.03125f);
    EXPECT_FLOAT_EQ(p[2].y, 1.0f);
    EXPECT_EQ(squares[0].DrawElementType, DrawElementT::Shape);
    EXPECT_TRUE(squares[0].IsNormalized);
    EXPECT_EQ(squares[0].Color, 0x123456);
    EXPECT_TRUE(m.ConvertPixelArtToVector({}).empty());

    // Blocks and sizes from a damaged file: off-canvas blocks and sizeless canvases give
    // nothing (logged) instead of squares far off or overflowing rows.
    testsupport::ScopedLogCapture log;
    // Column 5 exists, but the row is the lowest 32-bit integer, so this block is off the canvas
    // by its y alone.
    LineInformation far = block;
    far.Points = {{5.0f, -2147483648.0f}};
    // Cell indices start at 0, so 31,19 is the last cell of a 32x20 canvas and must still be
    // accepted.
    LineInformation inside = block;
    inside.Points = {{31.0f, 19.0f}};
    // The third element has no point to place; it is counted together with far, which gives the 2
    // in the logged message.
    EXPECT_EQ(m.ConvertPixelArtToVector(std::vector<LineInformation>{far, inside, LineInformation{}}).size(), 1U);
    // Without rows there is no cell height to compute, so even the block at 0,0 that was accepted
    // before now gives nothing.
    m.PixelArtCanvasHeight = 0;
    EXPECT_TRUE(m.ConvertPixelArtToVector(std::vector<LineInformation>{block}).empty());
    EXPECT_NE(log.Text().find("Dropped 2 pixel-art blocks off the canvas"), std::string::npos);
}

TEST(SavedMatchText, ChainTextFormForLogs) {
    const std::string text = ChainRecord().ToString();
    EXPECT_NE(text.find("Round: 1\n" + std::string(38, '-') +
                        "\nChain Owner: Ann\n\t\tDrawerChar: , GuessChar: , "
                        "Prompt: 'cat', Guess: 'dog', DrawerNick: 'Bob', GuessNick: '??"
                        "?', LineCount: 1, "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(", ByID: , DrawMode: Invisible\n" + std::string(37, '=') + "\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace scrivora
