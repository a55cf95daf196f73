// File access: atomic replacing writes (temporary file, flush, rename, folder sync) with exact
// permissions, and a linear glob for file names.
#include "platform/runtime/FileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace scrivora::platform {
namespace fs = std::filesystem;

namespace {

// Gives text such as "Cannot open 'a/b.txt'", to which callers or FileStatus append the reason.
std::string Describe(const char* operation, const fs::path& path) {
    return std::string(operation) + " '" + path.string() + "'";
}

// Writes everything, retrying after signals and short writes.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    // A write may take only part of the data, so the pointer and size move on by what was
    // accepted. Empty input returns true without a write. On false, errno still holds the cause
    // for the caller to read.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Appends to the whole target path, so the temporary stays in the target's folder and rename never
// crosses file systems. In process 4242 the first name for save.dat is save.dat.tmp-4242-0. The
// process id separates programs, the atomic counter separates calls.
fs::path TemporaryNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temp;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. This is best
    // effort: the new content is already in place, so a failure here is not reported.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileStatus FileHelper::ReadBytes(const fs::path& path, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileStatus::FromErrno(errno, Describe("Cannot open", path));
    struct stat info {};
    // Opening a folder for reading succeeds on POSIX and only the read fails, so folders are
    // caught here with a clear message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileStatus{FileError::IoError, Describe("Cannot read", path) + ": it is a folder"};
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            // Drops the chunks already read, so a failed read never hands out partial content.
            out.clear();
            return FileStatus::FromErrno(error, Describe("Cannot read", path));
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return FileStatus::Success();
}

FileStatus FileHelper::ReadText(const fs::path& path, std::string& out) {
    std::vector<std::uint8_t> bytes;
    FileStatus status = ReadBytes(path, bytes);
    // After a failure bytes is empty, so out is emptied too. The bytes are copied without any
    // decoding.
    out.assign(bytes.begin(), bytes.end());
    return status;
}

FileStatus FileHelper::WriteAtomic(const fs::path& path, std::string_view text, AtomicWriteOptions options) {
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

FileStatus FileHelper::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes,
                                   AtomicWriteOptions options) {
    const fs::path temp = TemporaryNameFor(path);
    // O_EXCL refuses a name that already exists, so a leftover temporary is never written into.
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(options.permissions));
    if (fd < 0) return FileStatus::FromErrno(errno, Describe("Cannot write", path));
    // open() applies the umask; set the bits exactly as asked.
    ::fchmod(fd, static_cast<mode_t>(options.permissions));
    // Keeps the first error; each later step runs only while it is zero, except close, which must
    // run regardless. The data is flushed before the rename, or a crash could leave the new name
    // on incomplete content.
    int error = 0;
    if (!WriteAll(fd, bytes.data(), bytes.size())) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return FileStatus::FromErrno(error, Describe("Cannot write", path));
    }
    // The rename is a change to the folder, so the folder needs its own flush to survive a power
    // loss.
    SyncFolder(path.parent_path());
    return FileStatus::Success();
}

FileStatus FileHelper::Append(const fs::path& path, std::string_view text) {
    // Here the umask does apply to 0644, and only when the file is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return FileStatus::FromErrno(errno, Describe("Cannot append to", path));
    int error = 0;
    if (!WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) error = errno;
    ::close(fd);
    return error == 0 ? FileStatus::Success() : FileStatus::FromErrno(error, Describe("Cannot append to", path));
}

FileStatus FileHelper::CreateDirectories(const fs::path& folder) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) return FileStatus::FromErrorCode(code, Describe("Cannot create folder", folder));
    // An existing folder is a success, so callers need not test for it first.
    if (!fs::is_directory(folder, code)) {
        return FileStatus{FileError::IoError, Describe("Cannot create folder", folder) + ": a file is in the way"};
    }
    return FileStatus::Success();
}

FileStatus FileHelper::Delete(const fs::path& path) {
    std::error_code code;
    // remove reports a missing file as false with no error code, so NotFound is built by hand
    // here.
    if (!fs::remove(path, code) && !code) {
        return FileStatus{FileError::NotFound, Describe("Cannot delete", path) + ": no such file"};
    }
    return FileStatus::FromErrorCode(code, Describe("Cannot delete", path));
}

FileStatus FileHelper::Rename(const fs::path& from, const fs::path& to) {
    std::error_code code;
    fs::rename(from, to, code);
    return FileStatus::FromErrorCode(code, Describe("Cannot rename", from));
}

bool FileHelper::Exists(const fs::path& path) {
    std::error_code code;
    return fs::exists(path, code);
}

std::optional<fs::file_time_type> FileHelper::LastWriteTime(const fs::path& path) {
    std::error_code code;
    auto time = fs::last_write_time(path, code);
    if (code) return std::nullopt;
    return time;
}

bool FileHelper::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative glob with one backtrack point: linear enough for file names.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Lets the star match nothing at first and remembers where to resume.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and matching restarts after
            // it. With "*.zom" and "a.b.zom", the first dot matches but 'b' is not 'z', so the
            // star grows until it covers "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

FileStatus FileHelper::ListFiles(const fs::path& folder, std::string_view pattern, std::vector<fs::path>& out) {
    out.clear();
    std::error_code code;
    fs::directory_iterator it(folder, code);
    if (code) return FileStatus::FromErrorCode(code, Describe("Cannot list", folder));
    // A failed increment turns the iterator into the end iterator, so the loop stops and the check
    // after it reports the error.
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        // A separate code, so an entry whose type cannot be read is skipped without failing the
        // listing.
        std::error_code typeCode;
        if (!it->is_regular_file(typeCode)) continue;
        if (MatchesPattern(it->path().filename().string(), pattern)) out.push_back(it->path());
    }
    if (code) {
        out.clear();
        return FileStatus::FromErrorCode(code, Describe("Cannot list", folder));
    }
    std::sort(out.begin(), out.end());
    return FileStatus::Success();
}

bool FileHelper::IsInsideFolder(const fs::path& folder, const fs::path& candidate) {
    const fs::path base = folder.lexically_normal();
    const fs::path full = (candidate.is_absolute() ? candidate : folder / candidate).lexically_normal();
    const fs::path relative = full.lexically_relative(base);
    // Empty means no relative path exists, "." is the folder itself; neither counts as inside.
    if (relative.empty() || relative == ".") return false;
    // Compares the whole first component: for folder /data/saves, "../x" gives "../x" and is
    // refused, while "a/../b" gives "b" and a name like "..x" is accepted.
    return *relative.begin() != "..";
}

}  // namespace scrivora::platform
