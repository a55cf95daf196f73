// Byte fixtures of the common match messages: header byte, field numbers, enumerations,
// maps and sets, and that a received body decodes into the registered class.
#include <gtest/gtest.h>

#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/StreamMessages.h"
#include "net/sync/tests/SyncTestSupport.h"

namespace scrivora::sync_test {
namespace {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;

// Checks the wire format from both ends: messages built in code are encoded and compared with
// literal bytes, and encoded messages are fed to a dispatcher or looked up by header. The fixture
// declares the message classes before each test, since decoding and lookup depend on the registry.
class CommonMessagesWireTest : public ::testing::Test {
protected:
    void SetUp() override { DeclareMessagesForTests(); }
};

TEST_F(CommonMessagesWireTest, PayloadsByteForByte) {
    gm::SetPause pause;
    pause.Paused = true;
    pause.Reason = PauseReason::Reconnect;
    gm::ConfettiBombMsg bomb;
    // Twitch goes in before None on purpose: the expected bytes hold key 1 first and key 0 second,
    // so the map is written in insertion order. The 0/0 entry is still written in full as 08 00 10
    // 00.
    bomb.Count.insert_or_assign(Platform::Twitch, 3);
    bomb.Count.insert_or_assign(Platform::None, 0);
    cc::DisconnectTarget target;
    target.DCReason = DCReason::Kicked;
    cc::ResetReconnectTimerMessage timer;
    // A negative 32-bit value is sign-extended to 64 bits before packing, hence ten bytes: nine FF
    // and a final 01.
    timer.CreatedAt = -1;
    cc::MatchPlayerState state;
    state.ReconnectingIDs.insert("a");
    state.BootedPlayerIds.insert("b");
    gm::ReceiveWordChoiceIdx choice;
    choice.Index = 2;
    gm::ConfettiMsg confetti;
    // Only X is written: 0D marks field 1 as a 32-bit float, 00 00 80 3F is 1.0, and the zero Y is
    // omitted, leaving a nested length of 5.
    confetti.ViewPosition = SerializableV2(1.0f, 0.0f);

    struct Case {
        const PartyMessage* message;
        Bytes bytes;
    };
    const cm::GameSpecRequest request;
    const StreamMessages::StreamFirstCorrect first("ab", Platform::YouTube);
    const Case cases[] = {
        {&request, {0x4A}},
        {&pause, {38, 0x08, 0x01, 0x18, 0x01}},
        {&bomb, {202, 0x0A, 0x04, 0x08, 0x01, 0x10, 0x03, 0x0A, 0x04, 0x08, 0x00, 0x10, 0x00}},
        {&target, {43, 0x08, 0x04}},
        {&timer, {47, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {&state, {120, 0x12, 0x01, 'a', 0x1A, 0x01, 'b'}},
        {&first, {220, 0x0A, 0x02, 'a', 'b', 0x10, 0x02}},
        {&choice, {23, 0x08, 0x02}},
        {&confetti, {29, 0x0A, 0x05, 0x0D, 0x00, 0x00, 0x80, 0x3F}},
    };
    for (const Case& c : cases) EXPECT_EQ(PayloadOf(*c.message), c.bytes) << c.message->TypeName();
}

TEST_F(CommonMessagesWireTest, ReceivedBodiesDecodeIntoTheirClasses) {
    MessageDispatcher dispatcher;
    std::shared_ptr<cm::StartMatchMsg> start;
    dispatcher.Register<cm::StartMatchMsg>([&](const auto& m, const SkiffPresence&) { start = m; });
    cm::StartMatchMsg sent(std::make_shared<GameSpec>());
    sent.Spec->RoomCode = "QW12";
    dispatcher.OnDataMsgRecd(nullptr, SkiffPresence("h", "H"), PayloadOf(sent));
    ASSERT_TRUE(start && start->Spec);
    EXPECT_EQ(start->Spec->RoomCode, "QW12");
    // The test does not set PlayerLimit, so this shows that a default value survives the round
    // trip.
    EXPECT_EQ(start->Spec->PlayerLimit, 16);

    // Every common header maps to a class.
    for (std::uint8_t header : {12, 23, 24, 26, 29,  30,  34,  38,  40,  41,  43,  44,  45,  46,  47,  53,  56, 57,
                                58, 74, 94, 95, 104, 105, 106, 108, 114, 116, 117, 119, 120, 121, 202, 203, 220}) {
        // The list holds 35 headers, as many as the classes DeclareSyncPartyMessages registers (8
        // + 14 + 12 + 1).
        const MessageType* type = PartyMessageTypes::Headers().FindByHeader(header);
        EXPECT_NE(type, nullptr) << int(header);
    }
}

}  // namespace
}  // namespace scrivora::sync_test
