#pragma once
// File access for everything the program keeps on disk. Writes that replace a file go
// through WriteAtomic: the bytes go to a temporary file in the same folder, are flushed
// to the disk, and the temporary then replaces the target by rename, so a crash leaves
// either the old file or the new one, never a torn mix. Errors come back as FileStatus;
// nothing here throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/FileStatus.h"

namespace scrivora::platform {

struct AtomicWriteOptions {
    // Permission bits of the new file; 0600 for secrets readable only by the user.
    unsigned permissions = 0644;
};

class FileHelper {
public:
    static FileStatus ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out);
    static FileStatus ReadText(const std::filesystem::path& path, std::string& out);

    static FileStatus WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  AtomicWriteOptions options = {});
    static FileStatus WriteAtomic(const std::filesystem::path& path, std::string_view text,
                                  AtomicWriteOptions options = {});
    // Appends (creating the file when missing); for logs, which are not replaced.
    static FileStatus Append(const std::filesystem::path& path, std::string_view text);

    static FileStatus CreateDirectories(const std::filesystem::path& folder);
    static FileStatus Delete(const std::filesystem::path& path);
    static FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::filesystem::file_time_type> LastWriteTime(const std::filesystem::path& path);

    // Regular files directly in `folder` whose names match `pattern` ('*' any run, '?'
    // one character, e.g. "*.zom"), sorted by name.
    static FileStatus ListFiles(const std::filesystem::path& folder, std::string_view pattern,
                                std::vector<std::filesystem::path>& out);
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Characters a file name may not contain on this platform.
    static std::string_view InvalidFileNameChars() { return std::string_view("/\0", 2); }
    // True when `candidate`, resolved lexically, lies inside `folder` (for paths built
    // from outside input).
    static bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& candidate);
};

}  // namespace scrivora::platform
