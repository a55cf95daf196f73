#pragma once
// Asio internals of IoService, shared by the netio sources only (never include this
// header outside platform/netio: it pulls in asio).
#include <asio.hpp>

#include <atomic>
#include <thread>

#include "platform/netio/IoService.h"

namespace scrivora::platform {

struct IoService::Impl {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(context)};
    std::thread thread;
    std::atomic<std::thread::id> threadId{};
    std::atomic<bool> running{false};
    IoServiceConfig config;

    void Report(const std::string& text) const;
};

}  // namespace scrivora::platform
