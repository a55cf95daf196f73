// The dispatcher's handling of received payloads and loop-backs, the header registry and
// the payload size cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/party/DrawingMessages.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/PartyPayload.h"
#include "net/party/tests/PartyTestSupport.h"

namespace scrivora::party_test {
namespace {

namespace gm = CommonGameModeMessages;
using ::testing::HasSubstr;

// Fixture for dispatcher tests. The type tables are static and shared by all dispatchers, while
// handlers and counters belong to one dispatcher, so each test makes its own dispatcher but must
// leave the tables filled for the next test.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareAllForTests();
        // Capturing begins after the declarations, so the log checks in a test see only what the
        // test itself causes.
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        log.reset();
        MessageDispatcher::InitTypes();  // a test may have emptied the tables
    }

    // The first callback reads the fixture's flag on each call, so a test can switch pings off
    // after the dispatcher was made. The second names the sender that looped-back messages carry.
    // The dispatcher must not outlive the fixture, because the callback holds this.
    MessageDispatcher MakeDispatcher() {
        return MessageDispatcher(
            MessageDispatcherContext{[this] { return pingsDisabled; }, [] { return SkiffPresence("local", "Me"); }});
    }
    // A payload is one header byte followed by the protobuf body. The sender "remote" differs from
    // the context's "local", so a handler can tell a received message from a loop-back.
    void Receive(MessageDispatcher& dispatcher, const Bytes& payload) {
        dispatcher.OnDataMsgRecd(nullptr, SkiffPresence("remote", "Them"), payload);
    }

    std::unique_ptr<LogCapture> log;
    bool pingsDisabled = false;
};

TEST_F(DispatcherTest, ReceivedPayloadReachesItsHandlerWithTheSender) {
    MessageDispatcher dispatcher = MakeDispatcher();
    std::int32_t drawingId = 0;
    std::string sender;
    dispatcher.Register<gm::CallClear>([&](const std::shared_ptr<gm::CallClear>& message, const SkiffPresence& from) {
        // A failing ASSERT returns from the lambda only, not from the test, and it needs the
        // lambda to return void.
        ASSERT_NE(message, nullptr);
        drawingId = message->DrawingId;
        sender = from.PlayfabUserId;
    });
    // 71 is the header of CallClear. 0x08 is the tag for field 1 as a varint, and 0x2A is its
    // value, 42.
    Receive(dispatcher, B({71, 0x08, 0x2A}));
    EXPECT_EQ(drawingId, 42);
    EXPECT_EQ(sender, "remote");
    EXPECT_EQ(log->Single(), "");
    EXPECT_EQ(dispatcher.Counters().delivered, 1u);
}

// What a received payload that is not delivered logs.
struct DropCase {
    const char* name;
    Bytes payload;
    std::string logged;  // "W:" warning, "E:" error, "" nothing
};

TEST_F(DispatcherTest, DroppedPayloadsAreLoggedAsTheTableSays) {
    // The broken bodies in detail: 0x08 is a varint tag with no value after it. 0x0D is field 1 as
    // a 4-byte number where CallClear has a varint. 0x0A 0x7F announces 127 bytes, but one
    // follows. In the bad stroke, the outer length of 2 is right, but 0x55 is field 10 as a 4-byte
    // number with a single byte left. An empty payload has no header byte and is logged as type
    // 255.
    const std::vector<DropCase> cases = {
        {"empty payload", {}, "W:We've received a msg of type 255 (size: 0) but we can't map that!"},
        {"unknown header", B({250, 1, 2}), "W:We've received a msg of type 250 (size: 3) but we can't map that!"},
        {"truncated varint", B({71, 0x08}), "E:Failed to parse message: "},
        {"wrong wire type", B({71, 0x0D, 0, 0, 0, 0}), "E:Failed to parse message: "},
        {"sub-message longer than the body", B({22, 0x0A, 0x7F, 0x28}), "E:Failed to parse message: "},
        {"bad stroke inside", B({22, 0x0A, 0x02, 0x55, 0x00}), "E:Failed to parse message: "},
        {"no handler", B({72}), "W:Can't invoke handler for message type 72: It's null!"},
        {"no handler, silent class", B({242, 0x08, 0x01}), ""},
        {"header outside every group", B({240}), "W:We've received a msg of type 240 (size: 1) but we can't map that!"},
    };
    MessageDispatcher dispatcher = MakeDispatcher();
    bool called = false;
    // Handlers exist for 71 and 22, so the malformed payloads with these headers fail in decoding
    // and not for lack of a handler. 72 and 242 get none on purpose.
    dispatcher.Register<gm::CallClear>([&](const auto&, const auto&) { called = true; });
    dispatcher.Register<gm::AddSingleLine>([&](const auto&, const auto&) { called = true; });
    for (const DropCase& c : cases) {
        // Each case starts with an empty log, so Single() returns the line of this payload alone.
        log->Clear();
        Receive(dispatcher, c.payload);
        const std::string line = log->Single();
        if (c.logged.empty()) {
            EXPECT_EQ(line, "") << c.name;
        } else {
            // The first two characters are the level and must match exactly. The rest is only
            // searched for, as a parse failure goes on with text from the decoder.
            EXPECT_EQ(line.substr(0, 2), c.logged.substr(0, 2)) << c.name << ": " << line;
            EXPECT_THAT(line, HasSubstr(c.logged.substr(2))) << c.name;
        }
    }
    EXPECT_FALSE(called);
    const DispatchCounters& counters = dispatcher.Counters();
    // Unmapped are the empty payload, 250 and 240; undecodable are the four malformed bodies;
    // without handler are 72 and 242. The silent class logs nothing but is still counted, and 3 +
    // 4 + 2 accounts for all nine cases.
    EXPECT_EQ(counters.unmapped, 3u);
    EXPECT_EQ(counters.undecodable, 4u);
    EXPECT_EQ(counters.withoutHandler, 2u);
    EXPECT_EQ(counters.delivered, 0u);
}

TEST_F(DispatcherTest, LaterRegisterReplacesAndDeRegisterLeavesNoHandler) {
    MessageDispatcher dispatcher = MakeDispatcher();
    int first = 0;
    int second = 0;
    dispatcher.Register<gm::RemoveDrawing>([&](const auto&, const auto&) { ++first; });
    dispatcher.Register<gm::RemoveDrawing>([&](const auto&, const auto&) { ++second; });
    // A header with no body is a valid payload: every field is absent, so the message keeps its
    // constructor values.
    Receive(dispatcher, B({52}));
    // There is one handler per message type. The second registration took the place of the first,
    // so the first does not run at all.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    dispatcher.DeRegister<gm::RemoveDrawing>();
    Receive(dispatcher, B({52}));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log->Single(), "W:Can't invoke handler for message type 52: It's null!");

    dispatcher.Register<gm::RemoveDrawing>([&](const auto&, const auto&) { ++second; });
    dispatcher.RemoveHandlers();
    // Removing all handlers also drops the one registered just before, so a caller has to register
    // again afterwards.
    EXPECT_FALSE(dispatcher.HasHandler(52));
}

TEST_F(DispatcherTest, ScopedRegistrationRemovesOnlyItsOwnHandler) {
    int calls = 0;
    // Declared outside the block so that it is destroyed after the dispatcher it refers to.
    MessageDispatcher::Registration outlives;
    {
        MessageDispatcher dispatcher = MakeDispatcher();
        auto scoped = dispatcher.RegisterScoped<gm::RemoveDrawing>([&](const auto&, const auto&) { ++calls; });
        Receive(dispatcher, B({52}));
        EXPECT_EQ(calls, 1);
        // Resetting the registration removes the handler at once, without waiting for the end of
        // the scope.
        scoped.Reset();
        EXPECT_FALSE(dispatcher.HasHandler(52));

        // Replaced by a later Register: the replacement stays when the registration goes.
        auto replaced = dispatcher.RegisterScoped<gm::RemoveDrawing>([&](const auto&, const auto&) { calls += 100; });
        dispatcher.Register<gm::RemoveDrawing>([&](const auto&, const auto&) { calls += 10; });
        // Assigning an empty registration ends the old one. Its handler had already been replaced,
        // so it must recognise that the current handler is not its own and leave it in place.
        replaced = MessageDispatcher::Registration();
        Receive(dispatcher, B({52}));
        // 1 from the first delivery plus 10 from the replacement. A total of 1 would mean the
        // replacement had been removed too, and 101 that the old handler had run.
        EXPECT_EQ(calls, 11);

        outlives = dispatcher.RegisterScoped<gm::CallClear>([&](const auto&, const auto&) { ++calls; });
    }
    outlives.Reset();  // the dispatcher went first: nothing to remove, no harm
    EXPECT_EQ(calls, 11);
}

TEST_F(DispatcherTest, HandlerMayReplaceOrRemoveHandlersWhileItRuns) {
    MessageDispatcher dispatcher = MakeDispatcher();
    int calls = 0;
    std::string captured = "kept alive while it runs";
    // The string is captured by copy and so lives inside the handler. RemoveHandlers() drops the
    // dispatcher's registered handler while it is running, and the string is read after that, so
    // the dispatcher must hold on to the handler until the call returns.
    dispatcher.Register<gm::CallClear>([&, captured](const auto&, const auto&) {
        dispatcher.RemoveHandlers();
        dispatcher.Register<gm::CallClear>([&](const auto&, const auto&) { calls += 10; });
        calls += captured.size() > 0 ? 1 : 0;
    });
    Receive(dispatcher, B({71}));
    Receive(dispatcher, B({71}));
    // The first payload adds 1 and the second adds 10. The handler registered during the first
    // delivery must wait for the next message; if it also ran in the same delivery, the total
    // would be 21.
    EXPECT_EQ(calls, 11);
}

TEST_F(DispatcherTest, LoopBackHandsOverTheVerySameObjectWithTheLocalPlayer) {
    MessageDispatcher dispatcher = MakeDispatcher();
    std::shared_ptr<GameSpec> seen;
    std::string sender;
    dispatcher.Register<GameSpec>([&](const std::shared_ptr<GameSpec>& spec, const SkiffPresence& from) {
        seen = spec;
        sender = from.PlayfabUserId;
    });
    auto spec = std::make_shared<GameSpec>();
    spec->PlayerLimit = 200;  // no encoding happens: any value arrives as it is
    dispatcher.LoopBack(spec);
    // The pointers are compared, not the contents: sender and handler share one object, so a
    // handler that changes the message changes it for the sender as well.
    EXPECT_EQ(seen.get(), spec.get());
    EXPECT_EQ(sender, "local");
}

TEST_F(DispatcherTest, LoopBackDeliversNothingOutsideTheTablesOrWithoutHandler) {
    MessageDispatcher dispatcher = MakeDispatcher();
    int calls = 0;
    dispatcher.Register<UngroupedMessage>([&](const auto&, const auto&) { ++calls; });
    dispatcher.LoopBack(std::make_shared<UngroupedMessage>());  // header known, but in no group
    dispatcher.LoopBack(std::make_shared<gm::CallClear>());     // no handler
    EXPECT_EQ(calls, 0);

    dispatcher.Register<gm::CallClear>([&](const auto&, const auto&) { ++calls; });
    // The tables are emptied but the dispatcher keeps its handler. After InitTypes() the same
    // handler is reached again without a new registration.
    MessageDispatcher::ClearTypes();  // as before InitTypes ran
    dispatcher.LoopBack(std::make_shared<gm::CallClear>());
    EXPECT_EQ(calls, 0);
    MessageDispatcher::InitTypes();
    dispatcher.LoopBack(std::make_shared<gm::CallClear>());
    EXPECT_EQ(calls, 1);
    // None of the three undelivered loop-backs above logged anything, unlike a received payload of
    // type 52 or 72 that has no handler.
    EXPECT_EQ(log->Single(), "");
}

TEST_F(DispatcherTest, PingsDisabledDropsReceivedAndLoopedBackMessagesSilently) {
    MessageDispatcher dispatcher = MakeDispatcher();
    int calls = 0;
    dispatcher.Register<gm::CallClear>([&](const auto&, const auto&) { ++calls; });
    pingsDisabled = true;
    Receive(dispatcher, B({71}));
    // An unknown header would normally log a warning. The silence shows that the pings check comes
    // before the header is looked up.
    Receive(dispatcher, B({250}));
    dispatcher.LoopBack(std::make_shared<gm::CallClear>());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log->Single(), "");
    // The two received payloads are counted; the dropped loop-back is not.
    EXPECT_EQ(dispatcher.Counters().pingsDisabled, 2u);
}

TEST_F(DispatcherTest, EveryMessageOfThisLibraryIsInTheTablesUnderItsHeader) {
    // Pins the header numbers that peers exchange. A changed number or name fails here. A new
    // message has to be added to this list by hand, since the test looks up only what is listed.
    const std::vector<std::pair<int, std::string_view>> expected = {{20, "CallUpdateColorPrecise"},
                                                                    {21, "CallUpdatePositionPrecise"},
                                                                    {22, "AddSingleLine"},
                                                                    {27, "MsgDrawingFinished"},
                                                                    {51, "RecordDrawingV"},
                                                                    {52, "RemoveDrawing"},
                                                                    {71, "CallClear"},
                                                                    {72, "CallDeletePrecise"},
                                                                    {73, "CallDeleteRow"},
                                                                    {75, "CallUpdateColorRow"},
                                                                    {80, "AddLobbyDrawLine"},
                                                                    {82, "CallLobbyClear"},
                                                                    {83, "CallLobbyDeletePrecise"},
                                                                    {84, "CallLobbyDrawingPlayerLeft"},
                                                                    {85, "CallLobbyDrawingResync"},
                                                                    {86, "CallLobbyUpdatePrecise"},
                                                                    {87, "CallLobbyDrawingLineCountResync"},
                                                                    {92, "DrawingLookupState"},
                                                                    {93, "CallDeleteBulk"},
                                                                    {101, "GameSpec"},
                                                                    {107, "SyncedTimerState"},
                                                                    {112, "RequestLobbyDrawingLineCount"},
                                                                    {115, "RequestLobbyDrawingState"},
                                                                    {118, "HostIssuedLineDeletion"},
                                                                    {151, "RecordDrawingR"}};
    for (const auto& [header, name] : expected) {
        // Looks the type up by its header, and TryGetTypeHeader below goes the other way.
        // Receiving needs the first direction and loop-back has only the object's type, so the two
        // tables must agree.
        const MessageType* type = PartyMessageTypes::Headers().FindByHeader(static_cast<std::uint8_t>(header));
        ASSERT_NE(type, nullptr) << header;
        EXPECT_EQ(type->name, name);
        std::uint8_t tableHeader = 0;
        EXPECT_TRUE(MessageDispatcher::TryGetTypeHeader(type->type, tableHeader)) << name;
        EXPECT_EQ(tableHeader, header);
        // A fresh object of the class round-trips through its own payload.
        auto fresh = type->create();
        EXPECT_EQ(fresh->Header(), header);
        const Bytes payload = PayloadOf(*fresh);
        // DecodeBody() takes the body alone, so the header byte at the front is cut off first.
        EXPECT_TRUE(type->create()->DecodeBody(std::span<const std::uint8_t>(payload).subspan(1)).Ok()) << name;
    }
    std::uint8_t none = 0;
    // ModeState carries no header. The Try form reports that with false, while GetHeader() treats
    // it as a programming error and throws.
    EXPECT_FALSE(PartyMessage::TryGetHeader<ModeState>(none));
    EXPECT_THROW((void)PartyMessage::GetHeader<ModeState>(), std::logic_error);
}

// Two classes that claim the same header.
class First final : public PartyMessageOf<First> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{77};
    static constexpr std::string_view kTypeName = "First";
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};
class Second final : public PartyMessageOf<Second> {
public:
    // The same number as First. The test below adds both to a lookup of its own and not to the
    // shared tables, so the clash does not disturb other tests.
    static constexpr PartyMessageHeader kPartyMessageHeader{77};
    static constexpr std::string_view kTypeName = "Second";
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};

TEST(HeaderTypeLookupTest, DuplicateHeaderFailsTheBuildAndLeavesNoLookups) {
    auto log = std::make_unique<LogCapture>();
    HeaderTypeLookup lookup;
    lookup.Add(MessageType::Of<First>());
    // Registering one type twice under its own header is accepted, so repeated declarations do no
    // harm.
    lookup.Add(MessageType::Of<First>());  // the same pair again: nothing changes
    EXPECT_EQ(lookup.Count(), 1u);
    try {
        lookup.Add(MessageType::Of<Second>());
        // Reached only if Add() did not throw; without this line the test would pass the try block
        // unnoticed.
        ADD_FAILURE() << "duplicate header accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Message type Second is trying to register a header of 77 but that's already registered to "
                     "First. Check the attributes for both of these types!");
    }
    EXPECT_THAT(log->Single(), HasSubstr("already registered to First"));
    // The clash spoils the whole lookup, not just the second class: First was registered properly,
    // yet header 77 no longer finds it. A lookup that failed must not be used for dispatch.
    EXPECT_TRUE(lookup.Failed());
    EXPECT_EQ(lookup.FindByHeader(77), nullptr);
    log.reset();
}

TEST_F(DispatcherTest, PayloadOf63899BytesGoesOutAndOneOf63900IsRefused) {
    // [118][0x0A][3-byte length][text]: 5 bytes around the text.
    CommonConnectionMessages::HostIssuedLineDeletion message;
    // 63900 - 1 - 5 gives 63894 characters. A length of 63894 needs three varint bytes, so the
    // payload is 1 + 1 + 3 + 63894 = 63899 bytes, the largest that is accepted.
    message.TargetPlayerId.assign(PartyPayload::MaxMessageSize - 1 - 5, 'a');
    Bytes payload;
    EXPECT_TRUE(PartyPayload::TryGetMsgAsBytes(message, payload));
    EXPECT_EQ(payload.size(), 63899u);
    EXPECT_EQ(log->Single(), "");

    // With 63895 characters the length still takes three bytes, so the payload grows by exactly
    // one, to 63900. A payload equal to MaxMessageSize is already refused: the limit is exclusive.
    message.TargetPlayerId.push_back('a');
    EXPECT_FALSE(PartyPayload::TryGetMsgAsBytes(message, payload));
    EXPECT_EQ(payload.size(), 63900u);  // filled, but not to be sent
    EXPECT_THAT(log->Single(), HasSubstr("W:Failed to send message of type HostIssuedLineDeletion: Max size is 63900 "
                                         "but message is of size 63900.\n"));
}

TEST_F(DispatcherTest, ZeroFieldIsAbsentAndTheReceiverKeepsItsConstructorValue) {
    MessageDispatcher dispatcher = MakeDispatcher();
    std::shared_ptr<SyncedTimerState> received;
    dispatcher.Register<SyncedTimerState>([&](const auto& timer, const auto&) { received = timer; });
    // The 0 is left out of the payload, so the receiver shows whatever its constructor set. That
    // equals the sent value only as long as the constructor's default is 0 too; another default
    // would turn a sent 0 into that default.
    SyncedTimerState timer(30, 0);
    Bytes payload;
    ASSERT_TRUE(PartyPayload::TryGetMsgAsBytes(timer, payload));
    Receive(dispatcher, payload);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->ElapsedGametimeInMs, 0);
    EXPECT_EQ(received->RuntimeInSeconds, 30);
    // The test does not set this field, so it is compared with the value the sender's object
    // holds, not with a constant.
    EXPECT_EQ(received->CreatedAtEpoch, timer.CreatedAtEpoch);
}

}  // namespace
}  // namespace scrivora::party_test
