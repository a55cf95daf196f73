#pragma once
// Replaces a file atomically: temp file in the same folder, fsync, rename. Throws
// std::system_error on failure; the old file then stays as it was.
#include <cstdint>
#include <filesystem>
#include <span>

namespace scrivora::drawing_detail {

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace scrivora::drawing_detail
