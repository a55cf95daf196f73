// Splits long messages into reliable fragments and reassembles them within a global budget;
// peer-given offsets must stay inside the total.
#include "transport/MessageFragment.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/runtime/ConfigCheck.h"
#include "transport/MessageReader.h"
#include "transport/TransportRuntime.h"

namespace scrivora {

// Cuts a long writer into ReliableFragment packets and rebuilds such messages on the receiving
// side. ToFragments stamps each piece with a chunk id from this process-wide counter, the total
// and the offset; ReceiveWithHandler reads them back, opens or finds the chunk, appends the piece
// and hands over the finished message. Open chunks sit in their receiver's map and, by age, in one
// shared Registry whose mutex guards both. Completion, eviction and pruning all remove chunks
// through EraseLocked, which keeps the maps and byte counts in step.
std::atomic<int> MessageFragment::lastIDAllocated{0};

struct MessageFragment::Registry {
    std::mutex mutex;
    std::int64_t budget = DefaultGlobalPartialBudget;
    // Sum of TotalSize over the entries of byAge: declared sizes, not bytes received.
    std::int64_t bytes = 0;
    std::uint64_t nextSequence = 0;
    // Every open message of every receiver, oldest first.
    std::map<std::uint64_t, std::pair<MessageFragment*, int>> byAge;
    // Atomic so that PartialsDroppedForRoom can read it without the mutex.
    std::atomic<std::int64_t> dropped{0};
};

MessageFragment::Registry& MessageFragment::Partials() {
    // Never destroyed: a connection that outlives the statics still unregisters safely.
    static Registry* registry = new Registry;
    return *registry;
}

void MessageFragment::SetGlobalPartialBudget(std::int64_t bytes) {
    std::lock_guard lock(Partials().mutex);
    // The floor of one full writer buffer lets the largest accepted message fit once all others
    // are evicted. A lower budget drops nothing by itself; it takes effect when the next partial
    // is opened.
    Partials().budget = std::max<std::int64_t>(bytes, MessageWriter::BufferSize);
}

std::int64_t MessageFragment::GlobalPartialBudget() {
    std::lock_guard lock(Partials().mutex);
    return Partials().budget;
}

std::int64_t MessageFragment::GlobalPartialBytes() {
    std::lock_guard lock(Partials().mutex);
    return Partials().bytes;
}

std::int64_t MessageFragment::PartialsDroppedForRoom() { return Partials().dropped.load(); }

MessageFragment::MessageFragment(std::shared_ptr<TransportRuntime> runtime, FragmentReceiverConfig config)
    : runtime_(std::move(runtime)), config_(platform::RequireValid(config, "FragmentReceiverConfig")) {}

// The registry holds raw pointers to this receiver. Its entries must be gone before the object is,
// or a later eviction would follow a dangling owner.
MessageFragment::~MessageFragment() { PruneOld(-1); }

int MessageFragment::NextChunkId() { return ++lastIDAllocated; }

std::vector<PooledWriter> MessageFragment::ToFragments(const MessageWriter& writer, int fragSize) {
    std::vector<PooledWriter> fragments;
    const int chunkId = NextChunkId();
    const int total = writer.Position;
    // fragSize must be above headerSizeBytes, or the loop would not advance. With 1200 a piece
    // holds 1192 bytes, so a 3000-byte message gives pieces of 1192, 1192 and 616 at offsets 0,
    // 1192 and 2384. An empty writer gives no fragments.
    const int pieceMax = fragSize - headerSizeBytes;
    for (int offset = 0; offset < total;) {
        PooledWriter fragment = GetPooledWriter(SendOption::ReliableFragment);
        // Steps back 8 bytes so that the id (4), total (2) and offset (2) end exactly where the
        // writer's position started, and the piece follows from there.
        fragment->Position -= headerSizeBytes;
        fragment->Write(static_cast<std::int32_t>(chunkId));
        fragment->Write(static_cast<std::uint16_t>(total));
        fragment->Write(static_cast<std::uint16_t>(offset));
        const int length = std::min(pieceMax, total - offset);
        fragment->WriteBytesAndSize(std::span(writer.Buffer), offset, length);
        offset += length;
        fragments.push_back(std::move(fragment));
    }
    return fragments;
}

void MessageFragment::SetLogger(std::shared_ptr<ILogger> logger) {
    std::lock_guard lock(loggerMutex_);
    Logger = std::move(logger);
}

void MessageFragment::Log(bool error, const std::string& text) const {
    std::shared_ptr<ILogger> logger;
    {
        // Only the pointer is copied under the lock. The copy keeps the logger alive during the
        // call even if SetLogger replaces it meanwhile.
        std::lock_guard lock(loggerMutex_);
        logger = Logger;
    }
    if (!logger) return;
    if (error) logger->WriteError(text);
    else
        logger->WriteWarning(text);
}

void MessageFragment::Append(Chunk& chunk, int startIdx, MessageReader& reader) {
    // The peer controls startIdx and the piece: both must stay inside the declared total,
    // and the counted bytes may never pass it.
    std::vector<std::uint8_t> piece = reader.ReadBytesAndSize();
    const int length = static_cast<int>(piece.size());
    // Checked before anything is copied, so a refused piece leaves the chunk unchanged. In a
    // message of 3000, 616 bytes at 2384 end exactly at the total and fit; 617 would throw.
    if (startIdx + length > chunk.TotalSize || chunk.bytesRecd + length > chunk.TotalSize)
        throw InvalidDataError("piece at " + std::to_string(startIdx) + " of " + std::to_string(length) +
                               " bytes does not fit a message of " + std::to_string(chunk.TotalSize));
    if (length > 0) std::memcpy(chunk.buffer.Data() + startIdx, piece.data(), piece.size());
    chunk.bytesRecd += length;
    chunk.lastPieceMs = runtime_->NowMs();
}

// The passed iterator is invalid afterwards, so the map entry goes last, once its sequence and
// size have been used. The counts use TotalSize because a completed chunk's buffer has already
// been moved out.
void MessageFragment::EraseLocked(std::unordered_map<int, Chunk>::iterator chunk) {
    Registry& registry = Partials();
    registry.byAge.erase(chunk->second.sequence);
    registry.bytes -= chunk->second.TotalSize;
    partialBytes_ -= chunk->second.TotalSize;
    InProgress.erase(chunk);
}

int MessageFragment::MakeRoomLocked(int bytes) {
    Registry& registry = Partials();
    int dropped = 0;
    auto dropOldestOwn = [&] {
        auto oldest = InProgress.end();
        // The map has no order, so the oldest chunk is found by scanning for the smallest
        // sequence.
        for (auto it = InProgress.begin(); it != InProgress.end(); ++it)
            if (oldest == InProgress.end() || it->second.sequence < oldest->second.sequence) oldest = it;
        EraseLocked(oldest);
        ++dropped;
    };
    // This receiver's own limits come first, so its excess costs its own partials. With 1000000
    // bytes open, a limit of 1024000 and a new message of 64000, it drops the oldest until at most
    // 960000 remain.
    while (!InProgress.empty() && (static_cast<int>(InProgress.size()) >= config_.MaxPartialMessages ||
                                   partialBytes_ + bytes > config_.MaxPartialBytes))
        dropOldestOwn();
    while (!registry.byAge.empty() && registry.bytes + bytes > registry.budget) {
        // Copied by value because EraseLocked removes the registry entry these come from. The
        // owner may be another receiver; its map is guarded by the same mutex.
        const auto [owner, chunkId] = registry.byAge.begin()->second;
        owner->EraseLocked(owner->InProgress.find(chunkId));
        ++dropped;
    }
    registry.dropped += dropped;
    return dropped;
}

void MessageFragment::ReceiveWithHandler(MessageReader* reader, const CompleteHandler& handler) {
    // Ownership is taken first, so the early returns below give the reader back too.
    PooledReader owned(reader);
    int chunkId = 0;
    int totalSize = 0;
    int startIdx = 0;
    try {
        // Skips the option byte and the two id bytes.
        owned->SetPosition(3);
        chunkId = owned->ReadInt32();
        totalSize = owned->ReadUInt16();
        startIdx = owned->ReadUInt16();
    } catch (const std::exception& error) {
        Log(true, std::string("Dropping a fragment with a short header: ") + error.what());
        return;
    }
    // A message holds at least the 3-byte header the receiver skips, and fits a writer.
    if (totalSize < 3 || totalSize > MessageWriter::BufferSize) {
        Log(true, "[ChunkID:" + std::to_string(chunkId) + "] Dropping a fragment with total size " +
                      std::to_string(totalSize));
        return;
    }

    // Mapped outside the lock; a piece of a message already open does not need it.
    MergeBuffer fresh;
    {
        std::lock_guard lock(Partials().mutex);
        if (InProgress.find(chunkId) == InProgress.end()) fresh = MergeBuffer(static_cast<std::size_t>(totalSize));
    }

    MergeBuffer complete;
    int completeSize = 0;
    int droppedForRoom = 0;
    std::string failure;
    {
        Registry& registry = Partials();
        std::lock_guard lock(registry.mutex);
        auto found = InProgress.find(chunkId);
        if (found == InProgress.end()) {
            // The lock was released in between, so a chunk seen open above may have been evicted
            // by another receiver. fresh is then still empty and is mapped now, before any count
            // has changed.
            if (fresh.Size() != static_cast<std::size_t>(totalSize))
                fresh = MergeBuffer(static_cast<std::size_t>(totalSize));
            // Room is made before the new chunk is registered, so it cannot be picked for eviction
            // itself.
            droppedForRoom = MakeRoomLocked(totalSize);
            Chunk chunk;
            chunk.Id = chunkId;
            chunk.buffer = std::move(fresh);
            chunk.TotalSize = totalSize;
            chunk.lastPieceMs = runtime_->NowMs();
            chunk.sequence = registry.nextSequence++;
            // The registry entry, both byte counts and the map entry belong together; EraseLocked
            // undoes all four.
            registry.byAge.emplace(chunk.sequence, std::make_pair(this, chunkId));
            registry.bytes += totalSize;
            partialBytes_ += totalSize;
            found = InProgress.emplace(chunkId, std::move(chunk)).first;
        }
        Chunk& chunk = found->second;
        try {
            // The first piece fixes the total and later ones must repeat it. A refused piece does
            // not close the chunk, which keeps counting its declared size until it is completed,
            // evicted or pruned.
            if (chunk.TotalSize != totalSize)
                throw InvalidDataError("piece names total " + std::to_string(totalSize) + ", chunk has " +
                                       std::to_string(chunk.TotalSize));
            Append(chunk, startIdx, *owned);
        } catch (const std::exception& error) {
            // Only kept here; the logger is called once the registry lock is released, so it
            // cannot hold up other receivers.
            failure = "Unable to append to chunk " + std::to_string(chunkId) + ": [ChunkID:" + std::to_string(chunkId) +
                      "] " + error.what();
        }
        if (chunk.bytesRecd == chunk.TotalSize) {
            // The buffer is moved out before EraseLocked destroys the chunk; the chunk reference
            // must not be used after that.
            complete = std::move(chunk.buffer);
            completeSize = chunk.TotalSize;
            EraseLocked(found);
        }
    }
    if (droppedForRoom > 0)
        Log(false, "[ChunkID:" + std::to_string(chunkId) + "] Dropped the " + std::to_string(droppedForRoom) +
                       " oldest partial message(s) to make room (" + std::to_string(PartialsDroppedForRoom()) +
                       " so far)");
    if (!failure.empty()) Log(true, failure);
    // Accepted totals are at least 3, so zero here can only mean the message is still incomplete.
    if (completeSize == 0) return;

    MessageReader* message = MessageReader::Get(std::span<const std::uint8_t>(complete.Data(), complete.Size()));
    message->Length = completeSize;
    // Get has copied the bytes into the reader, so the mapping is released before the handler
    // runs. The handler is called without the registry lock and may therefore call back into this
    // class.
    complete = MergeBuffer();
    handler(message, completeSize);
}

void MessageFragment::PruneOld(std::int64_t millis) {
    int dropped = 0;
    {
        std::lock_guard lock(Partials().mutex);
        // The clock is read only for a real age limit, so dropping everything also works without a
        // runtime.
        const std::int64_t now = (millis >= 0 && runtime_) ? runtime_->NowMs() : 0;
        for (auto it = InProgress.begin(); it != InProgress.end();) {
            auto next = std::next(it);
            // The age must exceed the limit: with 10000 and a last piece at 5000, the chunk stays
            // at 15000 and goes at 15001.
            if (millis < 0 || now - it->second.lastPieceMs > millis) {
                EraseLocked(it);
                ++dropped;
            }
            it = next;
        }
    }
    if (millis >= 0 && dropped > 0)
        Log(false, "Dropped " + std::to_string(dropped) + " partial message(s) without a piece for " +
                       std::to_string(millis) + "ms");
}

int MessageFragment::InProgressCount() const {
    std::lock_guard lock(Partials().mutex);
    return static_cast<int>(InProgress.size());
}

std::int64_t MessageFragment::PartialBytes() const {
    std::lock_guard lock(Partials().mutex);
    return partialBytes_;
}

}  // namespace scrivora
