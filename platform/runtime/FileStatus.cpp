// Turns error codes and errno values into file outcomes that tell missing from denied.
#include "platform/runtime/FileStatus.h"

#include <cerrno>

namespace scrivora::platform {

FileStatus FileStatus::FromErrorCode(const std::error_code& code, const std::string& what) {
    if (!code) return Success();
    FileError error = FileError::IoError;
    // Comparing with std::errc matches by meaning, so codes from std::filesystem and from errno
    // classify alike. A path that runs through a regular file, such as a.txt/b, counts as not
    // found.
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory) {
        error = FileError::NotFound;
    } else if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
               code == std::errc::read_only_file_system) {
        error = FileError::AccessDenied;
    }
    return FileStatus{error, what + ": " + code.message()};
}

FileStatus FileStatus::FromErrno(int errnoValue, const std::string& what) {
    // errno values are POSIX numbers, which the generic category describes; zero gives Success.
    return FromErrorCode(std::error_code(errnoValue, std::generic_category()), what);
}

}  // namespace scrivora::platform
