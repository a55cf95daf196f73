#pragma once
// The WebSocket library's 64-bit byte swap finds the machine's byte order the first time it
// runs and keeps it in a plain static, so two connection threads sending their first long
// frame at once race on that static. Each side runs the swap once here, behind a
// thread-safe static, before its connection thread starts; the threads then only read it.
#include <websocketpp/common/network.hpp>

namespace scrivora::platform {

inline void SettleWebSocketByteOrder() {
    static const bool settled = (websocketpp::lib::net::_htonll(0), true);
    (void)settled;
}

}  // namespace scrivora::platform
