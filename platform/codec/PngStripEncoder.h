#pragma once
// PNG encoding of an RGBA picture with no row filter (filter byte 0 on every row), its
// rows deflated in strips on several threads. Each strip is a raw deflate stream primed
// with the 32 KiB of raw bytes before it and ended by a sync flush (the last one by the
// final block); the strips joined behind one zlib header and a combined Adler-32 are one
// ordinary zlib stream, so any PNG reader decodes the file. The picture is read in
// place, never copied.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/codec/ProtoFields.h"
#include "platform/codec/RgbaImage.h"

namespace scrivora::platform {

struct PngStripOptions {
    int zlibLevel = 9;
    // Threads at most (the caller's included); 0 takes the machine's cores, at most 8.
    unsigned maxThreads = 0;
    // Raw bytes a strip holds at least (whole rows). 0 chooses: about six strips a
    // thread (taken in turn, so a thread held back by the system delays little), none
    // under 64 KiB. Level 9 walks long match chains on the runs of a drawing,
    // so even a thumbnail is worth cutting; priming each strip with the 32 KiB before it
    // keeps the size, at the cost of hashing those bytes once more.
    std::size_t stripBytes = 0;
    std::size_t idatChunkBytes = std::size_t{1} << 20;
};

// Nothing on failure, with the reason in `error` when given.
std::optional<Bytes> EncodeUnfilteredPng(const RgbaImage& image, const PngStripOptions& options = {},
                                         std::string* error = nullptr);

}  // namespace scrivora::platform
