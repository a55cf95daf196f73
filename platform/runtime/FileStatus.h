#pragma once
// The outcome of a file operation. Callers tell "not there" from "not allowed" (a missing
// folder is created, a denied one is reported) and log `message`.
#include <string>
#include <system_error>

namespace scrivora::platform {

enum class FileError { None, NotFound, AccessDenied, IoError };

struct FileStatus {
    FileError error = FileError::None;
    std::string message;  // empty on success

    bool Ok() const { return error == FileError::None; }
    bool IsNotFound() const { return error == FileError::NotFound; }
    bool IsAccessDenied() const { return error == FileError::AccessDenied; }

    static FileStatus Success() { return {}; }
    // Classifies a system error; `what` names the operation and path for the message.
    static FileStatus FromErrorCode(const std::error_code& code, const std::string& what);
    static FileStatus FromErrno(int errnoValue, const std::string& what);
};

}  // namespace scrivora::platform
