// Writes the PNG container by hand: signature, IHDR, the zlib stream cut into IDAT chunks with
// their CRCs, IEND.
#include "platform/codec/PngContainer.h"

#include <zlib.h>

#include <algorithm>

namespace scrivora::platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Most significant byte first, as PNG requires: 258 is written as 0, 0, 1, 2.
void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Continues from the value passed in, so the steps give the same checksum as one pass over all
// bytes; a new checksum starts from 0.
std::uint32_t Crc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    // zlib takes at most a uInt at a time.
    while (!bytes.empty()) {
        const std::size_t step = std::min<std::size_t>(bytes.size(), 1U << 30);
        crc = static_cast<std::uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(step)));
        bytes = bytes.subspan(step);
    }
    return crc;
}

}  // namespace

// The array reference admits only four-letter literals at compile time; the fifth character is the
// terminator and is not written.
void AppendPngChunk(Bytes& out, const char (&type)[5], std::span<const std::span<const std::uint8_t>> pieces) {
    std::size_t length = 0;
    for (const auto& piece : pieces) length += piece.size();
    PutU32(out, static_cast<std::uint32_t>(length));
    // An offset and not a pointer, since the inserts below may move the buffer. The checksum
    // covers type and data but not the length field.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
    PutU32(out, Crc(0, std::span<const std::uint8_t>(out).subspan(typeAt, 4 + length)));
}

// The pieces, in order, have to form one zlib stream; their content is not looked at here.
Bytes WriteRgbaPngContainer(std::uint32_t width, std::uint32_t height,
                            std::span<const std::span<const std::uint8_t>> zlibPieces, std::size_t idatChunkBytes) {
    // Zero would divide by zero below.
    idatChunkBytes = std::max<std::size_t>(idatChunkBytes, 1);
    std::size_t streamBytes = 0;
    for (const auto& piece : zlibPieces) streamBytes += piece.size();
    // Rounded up: 10 bytes in chunks of 4 give 3. An empty stream still gets one empty IDAT.
    const std::size_t chunks = std::max<std::size_t>(1, (streamBytes + idatChunkBytes - 1) / idatChunkBytes);

    Bytes out(std::begin(kSignature), std::end(kSignature));
    // 25 is the whole IHDR chunk (13 data bytes plus 12 of length, type and CRC); the last 12 is
    // IEND.
    out.reserve(sizeof kSignature + 25 + streamBytes + chunks * 12 + 12);

    Bytes header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, filter set 0, no interlace
    const std::span<const std::uint8_t> headerPiece[] = {header};
    AppendPngChunk(out, "IHDR", headerPiece);

    // Cut the joined stream into chunks without joining it first.
    std::vector<std::span<const std::uint8_t>> chunkPieces;
    // Both carry over between chunks, so one can start in mid-piece. Pieces of 3 and 7 bytes with
    // chunks of 4: the first takes 3 + 1, the second 4, the third 2.
    std::size_t pieceIndex = 0, pieceOffset = 0;
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        chunkPieces.clear();
        std::size_t room = idatChunkBytes;
        while (room > 0 && pieceIndex < zlibPieces.size()) {
            const auto rest = zlibPieces[pieceIndex].subspan(pieceOffset);
            const std::size_t take = std::min(room, rest.size());
            if (take > 0) chunkPieces.push_back(rest.first(take));
            room -= take;
            pieceOffset += take;
            // An empty piece also lands here with nothing taken, so the loop moves past it.
            if (pieceOffset == zlibPieces[pieceIndex].size()) {
                ++pieceIndex;
                pieceOffset = 0;
            }
        }
        AppendPngChunk(out, "IDAT", chunkPieces);
    }
    // Carries no data and has to come last, as it marks the end of the image.
    AppendPngChunk(out, "IEND", {});
    return out;
}

}  // namespace scrivora::platform
