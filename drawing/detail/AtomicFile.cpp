/*
 * Writes to a temp file first and touches the target only in the final rename; a failed write or
 * rename removes the temp file before throwing.
 */
#include "drawing/detail/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace scrivora::drawing_detail {

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::random_device random;
    std::filesystem::path temp = path;
    // The suffix goes on the full path, so the temp file shares the target's folder and the rename
    // stays within one file system.
    temp += ".tmp" + std::to_string(random());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot create " + temp.string());
    // fflush must come before fsync, which only sees data that has left the C library's buffer.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                         ::fsync(fileno(file)) == 0;
    // Saved now because fclose and remove can overwrite errno.
    const int error = errno;
    std::fclose(file);
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::system_error(error, std::generic_category(), "cannot write " + temp.string());
    }
    std::error_code renameError;
    std::filesystem::rename(temp, path, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::system_error(renameError, "cannot replace " + path.string());
    }
}

}  // namespace scrivora::drawing_detail
