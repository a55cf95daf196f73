// Own-ship thumbnails against a scripted service on 127.0.0.1: the request's fields, the
// back-ship player ignored, no ship number, an answer of the previous round dropped, the
// decency check with and without the capability, and the verdict cache.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "modes/ai/royale/thumbnails/FrontShipThumbnails.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;
using ships_test::P;

// Builds `strokes` lines of three points each. The index shifts two coordinates, and `i % 9` keeps
// them between 0 and 0.8, so even a long drawing stays inside the normalized square. Stroke 1, for
// example, runs (0.1, 0.2), (0.5, 0.5), (0.7, 0.1). The tests tell drawings apart by their number
// of strokes.
LineInformationCollection Drawing(int strokes) {
    LineInformationCollection c;
    for (int i = 0; i < strokes; ++i) {
        LineInformation line;
        line.IsNormalized = true;
        line.BrushSize = 3;
        line.Points = {{0.1f * float(i % 9), 0.2f}, {0.5f, 0.5f}, {0.7f, 0.1f * float(i % 9)}};
        c.lines.push_back(line);
    }
    return c;
}

// Encodes a service answer from id and stroke-count pairs. `uids` and `drawings` are parallel
// lists, so both get one element per entry and a drawing belongs to the id at the same index.
std::string Answer(const std::vector<std::pair<std::string, int>>& entries) {
    ThumbNailResponse response;
    for (const auto& [id, strokes] : entries) {
        response.uids.push_back(id);
        response.drawings.push_back(Drawing(strokes));
    }
    const platform::Bytes bytes = platform::proto::Encode(response);
    // Built from iterators rather than a C string, so zero bytes inside the encoded message do not
    // cut the body short.
    return std::string(bytes.begin(), bytes.end());
}

// Reads a recorded request body back into its fields. The length comes from the string, as the
// body is binary; use `out` after a true result.
bool Decode(const std::string& body, ThumbNailRequest& out) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
    return static_cast<bool>(platform::proto::DecodeInto(std::span<const std::uint8_t>(data, body.size()), out));
}

// Ship scene, scripted service and poller in one fixture. Members are built in the order written:
// `http` takes the queue of the scene in the base class, and the connector takes `http`, so
// neither may move ahead of what it uses.
struct ThumbRig : ships_test::ShipsRig {
    testsupport::ScopedLogCapture log;
    platform::FakeHttpServer server;
    platform::HttpClient http{scene.runtime.Queue()};
    BattleRoyalConnector connector{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket"); }, {})};
    // The hooks read this and `capable` through `this` at each call, so a test can change them
    // after the rig is built.
    std::optional<std::int32_t> shipNumber = 1;
    bool capable = true;
    std::vector<std::size_t> judged;  // strokes of each drawing the classifier saw
    std::set<std::size_t> indecentStrokeCounts;
    FrontShipThumbnails* thumbs = nullptr;

    ThumbRig() {
        Manager().ConfigureShips({P("me", 1), P("a", 1), P("b", 1), P("back", 2)}, 1);
        // No stroke spawner is given, so nothing is drawn, yet the seats still report their stroke
        // count and flag. This has to come before the tests ask a seat for its thumbnail
        // component.
        AddSeatThumbnails(*ships.front, {});
        ThumbnailSources sources;
        sources.connector = &connector;
        sources.lastShipNumber = [this] { return shipNumber; };
        sources.lastMatchId = [] { return std::string("m1"); };
        sources.capable = [this] { return capable; };
        sources.isDecent = [this](const std::vector<LineInformation>& lines) {
            // Recorded before the verdict, so the size of `judged` is the number of classifier
            // runs, rejections included.
            judged.push_back(lines.size());
            return indecentStrokeCounts.count(lines.size()) == 0;
        };
        thumbs = ships.front->Object().AddComponent<FrontShipThumbnails>(std::move(sources));
        thumbs->Ship = ships.front;
        thumbs->Ships = ships.manager;
        Frames(1);
    }
    // Null for an id without a front-ship seat. The tests dereference the result directly, so they
    // ask for seated players such as "a" and "b".
    FrontShipSlotThumbnail* ThumbOf(const std::string& id) {
        for (const auto& seat : ships.front->Slots)
            if (seat->PlayerID() == id) return seat->Object().GetComponent<FrontShipSlotThumbnail>();
        return nullptr;
    }
    // Frames of no game time while the service answers: however long it takes, the clock
    // does not move on to the next poll.
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            // A zero-length frame gives queued work its turn without advancing the 5 s poll
            // interval; the yield then lets other threads run before the next try.
            scene.Frame(0);
            std::this_thread::yield();
        });
    }
    std::vector<platform::RecordedHttpRequest> Polls() const { return server.RequestsTo("/thumbs"); }
};

TEST(FrontShipThumbnails, ShowsOwnShipDrawingsAndIgnoresBackShips) {
    ThumbRig rig;
    // "a" sits on the own ship, "back" on ship 2 and "stranger" on no ship at all. The different
    // stroke counts show whose drawing reached a seat.
    rig.server.On("POST", "/thumbs", FakeHttpReply::Bytes(Answer({{"a", 2}, {"back", 3}, {"stranger", 4}})));
    rig.thumbs->StartCollectingThumbnails();
    ASSERT_TRUE(rig.Pump([&] { return rig.ThumbOf("a")->HasThumbnail; }));
    EXPECT_EQ(rig.ThumbOf("a")->ShownStrokes(), 2u);
    EXPECT_TRUE(rig.ThumbOf("a")->WhiteScreen.Get()->ActiveSelf());
    EXPECT_FALSE(rig.ThumbOf("b")->HasThumbnail);
    // Only the front ship was fitted with thumbnails, so a back-ship seat lacks the component
    // altogether rather than having an empty one.
    for (const auto& seat : rig.ships.back[0]->Slots)
        EXPECT_EQ(seat->Object().GetComponent<FrontShipSlotThumbnail>(), nullptr);
    ThumbNailRequest sent;
    ASSERT_EQ(rig.Polls().size(), 1u);
    ASSERT_TRUE(Decode(rig.Polls()[0].body, sent));
    // Match "m1", ship 1 and an empty list: no seat showed a drawing when the first poll was sent.
    EXPECT_EQ(sent, (ThumbNailRequest{"m1", 1, {}}));
    // 5 s later the next poll lists the seat that shows a thumbnail.
    rig.Seconds(5.1);
    // The timer has fired by now, but the request still needs real time to reach the server, hence
    // the wait before reading index 1.
    ASSERT_TRUE(rig.Pump([&] { return rig.Polls().size() >= 2; }));
    ThumbNailRequest second;
    ASSERT_TRUE(Decode(rig.Polls()[1].body, second));
    EXPECT_EQ(second.ExistingDrawings, std::vector<std::string>{"a"});
    // The reset wipes every seat and stops the poll.
    rig.thumbs->ResetThumbnails();
    EXPECT_FALSE(rig.thumbs->Polling());
    EXPECT_FALSE(rig.ThumbOf("a")->HasThumbnail);
    EXPECT_FALSE(rig.ThumbOf("a")->WhiteScreen.Get()->ActiveSelf());
    // Verdicts go with the round as well, not just the pictures.
    EXPECT_TRUE(rig.thumbs->ImageIsSFW.empty());
}

TEST(FrontShipThumbnails, WithoutShipNumberOnlyWarns) {
    ThumbRig rig;
    rig.shipNumber.reset();
    rig.server.On("POST", "/thumbs", FakeHttpReply::Bytes(Answer({{"a", 2}})));
    rig.thumbs->StartCollectingThumbnails();
    // The loop tries at 0, 5 and 10 s; the extra 0.1 s keeps the third try clear of the boundary.
    rig.Seconds(10.1);
    EXPECT_TRUE(rig.Polls().empty());
    int warnings = 0;
    for (const auto& [level, line] : rig.log.Lines())
        warnings += line.find("Collecting thumbnails but ship number is not assigned!") != std::string::npos;
    EXPECT_EQ(warnings, 3);
    EXPECT_FALSE(rig.ThumbOf("a")->HasThumbnail);
    // A missing ship number skips the request but does not end the loop.
    EXPECT_TRUE(rig.thumbs->Polling());
}

TEST(FrontShipThumbnails, LateAnswerOfThePreviousRoundIsDropped) {
    ThumbRig rig;
    rig.server.OnSequence("POST", "/thumbs",
                          {FakeHttpReply::Bytes(Answer({{"a", 2}})).After(std::chrono::milliseconds(150)),
                           FakeHttpReply::Bytes(Answer({{"b", 3}})).After(std::chrono::milliseconds(600))});
    rig.thumbs->StartCollectingThumbnails();
    // The reset must fall after the first request has reached the server; otherwise there would be
    // no old answer under way to drop.
    ASSERT_TRUE(rig.server.WaitForRequests(1));
    // The next round starts while the first answer is under way; the player submits again.
    rig.thumbs->ResetThumbnails();
    rig.thumbs->StartCollectingThumbnails();
    // The answer for "a" is delayed 150 ms and the one for "b" 600 ms. Once "b" is visible the old
    // answer has had time to arrive, so the empty seat of "a" means it was refused, not that it is
    // still coming.
    ASSERT_TRUE(rig.Pump([&] { return rig.ThumbOf("b")->HasThumbnail; }));
    EXPECT_FALSE(rig.ThumbOf("a")->HasThumbnail);
}

TEST(FrontShipThumbnails, AnswerAfterStopIsIgnored) {
    ThumbRig rig;
    rig.server.On("POST", "/thumbs", FakeHttpReply::Bytes(Answer({{"a", 2}})).After(std::chrono::milliseconds(200)));
    rig.thumbs->StartCollectingThumbnails();
    ASSERT_TRUE(rig.server.WaitForRequests(1));
    rig.thumbs->StopCollectingThumbnails();
    rig.Seconds(1);
    // Handed in directly, this answer carries the current generation, so the generation comparison
    // cannot be what rejects it; the stopped collection has to.
    rig.thumbs->OnReceiveThumbnails(ThumbNailResponse{{"a"}, {Drawing(1)}});
    EXPECT_FALSE(rig.ThumbOf("a")->HasThumbnail);
}

TEST(FrontShipThumbnails, DecencyCheckAndVerdictCache) {
    // Expected result per setting. With two drawings and two polls, the classifier runs 2 times
    // with the cache and 2 x 2 = 4 times without. On a machine that is not capable it runs 0 times
    // and the five-stroke drawing is shown.
    struct Case {
        bool capable, cache;
        bool indecentShown;
        std::size_t classified;
    };
    // Two polls answer the same drawings: the cache judges each drawing once.
    for (const Case c : {Case{true, true, false, 2}, Case{true, false, false, 4}, Case{false, true, true, 0}}) {
        ThumbRig rig;
        rig.capable = c.capable;
        rig.thumbs->CacheVerdicts = c.cache;
        rig.indecentStrokeCounts = {5};
        rig.server.On("POST", "/thumbs", FakeHttpReply::Bytes(Answer({{"a", 2}, {"b", 5}})));
        rig.thumbs->StartCollectingThumbnails();
        ASSERT_TRUE(rig.Pump([&] { return rig.ThumbOf("a")->HasThumbnail; }));
        rig.Seconds(5.1);
        // Without the cache, the second request alone is not enough: its answer must also be
        // judged, which the count of 4 waits for.
        ASSERT_TRUE(rig.Pump([&] { return rig.Polls().size() >= 2 && rig.judged.size() >= c.classified; }));
        // Gives a surplus classification the chance to appear before the exact count is checked.
        // The clock stands near 5.6 s, well short of a third poll at 10 s.
        rig.Seconds(0.5);
        EXPECT_EQ(rig.ThumbOf("b")->HasThumbnail, c.indecentShown) << c.capable << c.cache;
        EXPECT_EQ(rig.judged.size(), c.classified) << c.capable << c.cache;
        if (c.capable) {
            EXPECT_FALSE(rig.thumbs->ImageIsSFW.at("b"));
            EXPECT_TRUE(rig.thumbs->ImageIsSFW.at("a"));
        }
    }
}

TEST(FrontShipThumbnails, ContentHashFollowsTheStrokes) {
    // Two separately built drawings must agree, so the hash may depend on content but not on
    // addresses.
    EXPECT_EQ(DrawingContentHash(Drawing(3).lines), DrawingContentHash(Drawing(3).lines));
    EXPECT_NE(DrawingContentHash(Drawing(3).lines), DrawingContentHash(Drawing(4).lines));
    auto moved = Drawing(3);
    // The stroke and point counts stay the same and one x goes from 0.1 to 0.11, so the hash must
    // cover the coordinates themselves.
    moved.lines[1].Points[0].x += 0.01f;
    EXPECT_NE(DrawingContentHash(moved.lines), DrawingContentHash(Drawing(3).lines));
}

}  // namespace
}  // namespace scrivora
