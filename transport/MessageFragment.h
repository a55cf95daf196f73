#pragma once
// Fragmented messages. A writer longer than 1200 bytes travels as ReliableFragment
// packets of at most 1192 piece bytes, each reliable with its own id:
//   [2][id BE16][chunk id i32 LE][total u16 LE][offset u16 LE][piece length, packed][piece]
// The message is the sender's writer from byte 0 to its Position, its 3-byte Reliable
// header included. One MessageFragment per connection collects the pieces of each chunk
// and hands a complete message to the connection, which delivers it from offset 3.
//
// Pieces come from the peer: each is checked against the chunk's total and the merge
// buffer; partial messages expire after a while. What they may hold is bounded per
// connection (count and bytes) and across all connections of the process (bytes): a new
// partial that does not fit makes room by dropping the oldest ones, which are counted.
#include <atomic>
#include <cstdint>
#include <string>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "transport/ILogger.h"
#include "transport/MergeBuffer.h"
#include "transport/MessageWriter.h"

namespace scrivora {

class MessageReader;
class TransportRuntime;

struct FragmentReceiverConfig {
    // A partial message with no new piece for this long is dropped. The sender gives up on a
    // piece 9 s after sending it, so by then nothing more can arrive.
    int PartialMessageTimeoutMs = 10000;
    int MaxPartialMessages = 64;
    // The declared sizes of one connection's open messages together; a whole message is at
    // most 64000 bytes, so this keeps 16 of the largest in flight.
    int MaxPartialBytes = 1024000;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (PartialMessageTimeoutMs <= 0) return "PartialMessageTimeoutMs must be above 0";
        if (MaxPartialMessages <= 0) return "MaxPartialMessages must be above 0";
        if (MaxPartialBytes < 64000) return "MaxPartialBytes must hold one whole message (64000)";
        return {};
    }
};

class MessageFragment {
public:
    static constexpr int headerSizeBytes = 8;
    // What to do with a completed message: a reader over its bytes (offset 0), owned by the
    // handler, and the message size.
    using CompleteHandler = std::function<void(MessageReader* reader, int size)>;

    MessageFragment(std::shared_ptr<TransportRuntime> runtime, FragmentReceiverConfig config = {});
    ~MessageFragment();
    MessageFragment(const MessageFragment&) = delete;
    MessageFragment& operator=(const MessageFragment&) = delete;

    // The fragment writers of a message, each a ReliableFragment writer whose id bytes the
    // connection fills in.
    static std::vector<PooledWriter> ToFragments(const MessageWriter& writer, int fragSize);
    static int NextChunkId();

    // Takes one fragment packet (option byte at the reader's Offset 0, Length = packet size)
    // that already passed the receive window; always recycles it.
    void ReceiveWithHandler(MessageReader* reader, const CompleteHandler& handler);
    // Drops partial messages older than millis (-1 drops all).
    void PruneOld(std::int64_t millis);
    void PruneExpired() { PruneOld(config_.PartialMessageTimeoutMs); }
    void Dispose() { PruneOld(-1); }
    void SetLogger(std::shared_ptr<ILogger> logger);
    int InProgressCount() const;
    // The declared bytes of this connection's open messages.
    std::int64_t PartialBytes() const;

    // Across every receiver of the process: the budget of open messages' declared bytes,
    // what they hold now, and how many partials were dropped to make room.
    static void SetGlobalPartialBudget(std::int64_t bytes);
    static std::int64_t GlobalPartialBudget();
    static std::int64_t GlobalPartialBytes();
    static std::int64_t PartialsDroppedForRoom();
    static constexpr std::int64_t DefaultGlobalPartialBudget = 32 * 1024000;

private:
    struct Chunk {
        int Id = 0;
        MergeBuffer buffer;
        int TotalSize = 0;
        std::int64_t lastPieceMs = 0;
        int bytesRecd = 0;
        std::uint64_t sequence = 0;  // age across all receivers; smaller is older
    };
    struct Registry;
    static Registry& Partials();
    void Append(Chunk& chunk, int startIdx, MessageReader& reader);
    // With the registry's lock held: forgets one open message and its budget.
    void EraseLocked(std::unordered_map<int, Chunk>::iterator chunk);
    // With the registry's lock held: drops the oldest open messages (this receiver's first,
    // then any receiver's) until one of `bytes` fits; returns how many were dropped.
    int MakeRoomLocked(int bytes);
    void Log(bool error, const std::string& text) const;

    std::shared_ptr<TransportRuntime> runtime_;
    FragmentReceiverConfig config_;
    mutable std::mutex loggerMutex_;
    // Guarded by the registry's lock: one lock for every receiver lets the oldest partial of
    // any connection be dropped for another's.
    std::unordered_map<int, Chunk> InProgress;
    std::int64_t partialBytes_ = 0;
    std::shared_ptr<ILogger> Logger;
    static std::atomic<int> lastIDAllocated;
};

}  // namespace scrivora
