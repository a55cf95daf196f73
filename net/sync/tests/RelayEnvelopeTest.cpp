// The relay envelope sizes the send controllers check against the writer, compared with
// what the relay records really take in a reliable transport writer.
#include <gtest/gtest.h>

#include "net/relay/RelayRecords.h"
#include "net/sync/RelayEnvelope.h"
#include "net/sync/SendControllerConfig.h"
#include "transport/MessageWriter.h"

namespace scrivora {
namespace {

// The size arithmetic used before a relay send is compared with the length of a record that has
// really been written. A helper writes each record into a pooled reliable writer and returns its
// length, which includes what the writer holds besides the record. The test therefore adds the
// configured header bytes to each computed record size, for selective and broadcast records alike.
std::size_t WrittenBytes(PlayerMessageTags tag, const MsgRW& record) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    WriteTaggedRecord(*writer, tag, record);
    return static_cast<std::size_t>(writer->Length);
}

TEST(RelayEnvelopeTest, SizesMatchTheWrittenRecords) {
    const SendControllerConfig config;
    // The pairs 127/128 and 16383/16384 straddle 2^7 and 2^14, where a length stored seven bits
    // per byte grows by one byte, so an estimate with a fixed prefix size would fail here.
    for (std::size_t payloadBytes : {0u, 127u, 128u, 16383u, 16384u, 60000u}) {
        for (std::size_t receivers : {0u, 1u, 15u}) {
            SelectiveGameDataMsg selective;
            selective.SenderID = "sender-id";
            for (std::size_t i = 0; i < receivers; ++i)
                selective.ToPlayerIds.push_back("receiver-" + std::to_string(i));
            selective.Bytes.assign(payloadBytes, 0xAB);
            EXPECT_EQ(WrittenBytes(PlayerMessageTags::GameDataSelective, selective),
                      config.relayHeaderBytes +
                          RelayEnvelope::SelectiveRecordBytes(selective.SenderID, selective.ToPlayerIds, payloadBytes))
                << payloadBytes << " bytes to " << receivers;
        }
        GameDataMsg broadcast;
        broadcast.SenderID = "sender-id";
        broadcast.Bytes.assign(payloadBytes, 0xAB);
        EXPECT_EQ(WrittenBytes(PlayerMessageTags::GameDataBroadcast, broadcast),
                  config.relayHeaderBytes + RelayEnvelope::BroadcastRecordBytes(broadcast.SenderID, payloadBytes));
    }
    // The configured cap has to equal the writer's buffer size, or a record could pass the size
    // check and still not fit.
    EXPECT_EQ(config.maxRelayWriterBytes, static_cast<std::size_t>(MessageWriter::BufferSize));
}

}  // namespace
}  // namespace scrivora
