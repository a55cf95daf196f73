#pragma once
// The platform's traceroute as a program and its argument vector, never a shell line: the
// target is an IP address already parsed, so no setting can change what runs.
#include <functional>
#include <optional>

#include "platform/netio/IpAddress.h"
#include "platform/netio/ProcessRunner.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

// The command tracing the route to an address; none where this platform cannot run one.
using TraceCommandFactory = Callback<std::optional<platform::ProcessSpec>(const platform::IpAddress&)>;

// Linux's traceroute (Debian's package "traceroute"), looked up in PATH and the system
// folders it installs to; none when it is not installed. Names are resolved back, since
// the hop lines that are read name each hop with its address in parentheses.
std::optional<platform::ProcessSpec> SystemTracerouteCommand(const platform::IpAddress& target);

}  // namespace scrivora
