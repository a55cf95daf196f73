#pragma once
// Outcome of a socket or process call: success, or a failure with a readable reason.
// Platform calls never throw for network or system failures; the caller logs the reason.
#include <string>
#include <utility>

namespace scrivora::platform {

class NetStatus {
public:
    static NetStatus Ok() { return NetStatus(); }
    static NetStatus Fail(std::string reason) { return NetStatus(std::move(reason)); }

    bool IsOk() const { return error_.empty(); }
    explicit operator bool() const { return IsOk(); }
    const std::string& Error() const { return error_; }

private:
    NetStatus() = default;
    explicit NetStatus(std::string reason)
        : error_(reason.empty() ? std::string("unknown error") : std::move(reason)) {}

    std::string error_;
};

}  // namespace scrivora::platform
