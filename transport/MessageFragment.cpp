#include "transport/MessageFragment.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/ConfigCheck.h"
#include "transport/MessageReader.h"
#include "transport/TransportRuntime.h"

namespace scrivora {

std::atomic<int> MessageFragment::lastIDAllocated{0};

MessageFragment::MessageFragment(std::shared_ptr<TransportRuntime> runtime, FragmentReceiverConfig config)
    : runtime_(std::move(runtime)), config_(platform::RequireValid(config, "FragmentReceiverConfig")) {}

MessageFragment::~MessageFragment() { PruneOld(-1); }

int MessageFragment::NextChunkId() { return ++lastIDAllocated; }

std::vector<PooledWriter> MessageFragment::ToFragments(const MessageWriter& writer, int fragSize) {
    std::vector<PooledWriter> fragments;
    const int chunkId = NextChunkId();
    const int total = writer.Position;
    const int pieceMax = fragSize - headerSizeBytes;
    for (int offset = 0; offset < total;) {
        PooledWriter fragment = GetPooledWriter(SendOption::ReliableFragment);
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
    std::lock_guard lock(mutex_);
    Logger = std::move(logger);
}

void MessageFragment::Log(bool error, const std::string& text) const {
    std::shared_ptr<ILogger> logger;
    {
        std::lock_guard lock(mutex_);
        logger = Logger;
    }
    if (!logger) return;
    if (error) logger->WriteError(text);
    else
        logger->WriteWarning(text);
}

bool MessageFragment::Append(Chunk& chunk, int startIdx, MessageReader& reader) {
    // The peer controls startIdx and the piece: both must stay inside the declared total,
    // and the counted bytes may never pass it.
    std::vector<std::uint8_t> piece = reader.ReadBytesAndSize();
    const int length = static_cast<int>(piece.size());
    if (startIdx + length > chunk.TotalSize || chunk.bytesRecd + length > chunk.TotalSize)
        throw InvalidDataError("piece at " + std::to_string(startIdx) + " of " + std::to_string(length) +
                               " bytes does not fit a message of " + std::to_string(chunk.TotalSize));
    chunk.MergeBufferWriter->Insert(piece, 0, startIdx, length);
    chunk.bytesRecd += length;
    chunk.lastPieceMs = runtime_->NowMs();
    return true;
}

void MessageFragment::ReceiveWithHandler(MessageReader* reader, const CompleteHandler& handler) {
    PooledReader owned(reader);
    int chunkId = 0;
    int totalSize = 0;
    int startIdx = 0;
    try {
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

    Chunk complete;
    bool isComplete = false;
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        auto found = InProgress.find(chunkId);
        if (found == InProgress.end()) {
            if (static_cast<int>(InProgress.size()) >= config_.MaxPartialMessages) {
                failure = "[ChunkID:" + std::to_string(chunkId) + "] Too many partial messages open (" +
                          std::to_string(InProgress.size()) + "); dropping the fragment";
            } else {
                Chunk chunk;
                chunk.Id = chunkId;
                chunk.MergeBufferWriter = MessageWriter::Get(SendOption::None);
                chunk.TotalSize = totalSize;
                chunk.lastPieceMs = runtime_->NowMs();
                found = InProgress.emplace(chunkId, chunk).first;
            }
        }
        if (found != InProgress.end()) {
            Chunk& chunk = found->second;
            try {
                if (chunk.TotalSize != totalSize)
                    throw InvalidDataError("piece names total " + std::to_string(totalSize) + ", chunk has " +
                                           std::to_string(chunk.TotalSize));
                Append(chunk, startIdx, *owned);
            } catch (const std::exception& error) {
                failure = "Unable to append to chunk " + std::to_string(chunkId) +
                          ": [ChunkID:" + std::to_string(chunkId) + "] " + error.what();
            }
            if (chunk.bytesRecd == chunk.TotalSize) {
                complete = chunk;
                isComplete = true;
                InProgress.erase(found);
            }
        }
    }
    if (!failure.empty()) Log(true, failure);
    if (!isComplete) return;

    MessageReader* message = MessageReader::GetSized(static_cast<int>(complete.MergeBufferWriter->Buffer.size()));
    SwapBuffers(*complete.MergeBufferWriter, *message);
    message->Length = complete.TotalSize;
    complete.MergeBufferWriter->Recycle();
    handler(message, complete.TotalSize);
}

void MessageFragment::PruneOld(std::int64_t millis) {
    std::vector<MessageWriter*> dropped;
    {
        std::lock_guard lock(mutex_);
        const std::int64_t now = (millis >= 0 && runtime_) ? runtime_->NowMs() : 0;
        for (auto it = InProgress.begin(); it != InProgress.end();) {
            if (millis < 0 || now - it->second.lastPieceMs > millis) {
                dropped.push_back(it->second.MergeBufferWriter);
                it = InProgress.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (MessageWriter* writer : dropped) writer->Recycle();
    if (millis >= 0 && !dropped.empty())
        Log(false, "Dropped " + std::to_string(dropped.size()) + " partial message(s) without a piece for " +
                       std::to_string(millis) + "ms");
}

int MessageFragment::InProgressCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(InProgress.size());
}

}  // namespace scrivora
