#pragma once
// The PNG file container written by hand: signature, IHDR, the zlib stream split into
// IDAT chunks, IEND, each chunk with its CRC-32. Only 8-bit RGBA without interlace is
// written; the zlib stream comes from the caller (see PngStripEncoder.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

// A chunk: 4-byte big-endian length, the type, the data, CRC-32 of type and data.
void AppendPngChunk(Bytes& out, const char (&type)[5], std::span<const std::span<const std::uint8_t>> pieces);

// The whole file from the pieces of one zlib stream (they are joined in order), with IDAT
// chunks of at most `idatChunkBytes` each.
Bytes WriteRgbaPngContainer(std::uint32_t width, std::uint32_t height,
                            std::span<const std::span<const std::uint8_t>> zlibPieces,
                            std::size_t idatChunkBytes = std::size_t{1} << 20);

}  // namespace scrivora::platform
