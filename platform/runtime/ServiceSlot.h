#pragma once
// A service the process has once on purpose: the log handler chain, the log file, the
// audio device, the system clipboard, the text measurer over the loaded fonts. Each is
// one OS resource (a file, a sound card, a clipboard) that every client in the process
// shares. What belongs to one client lives in that client's context instead (see
// ThreadBound and app/ClientContext).
//
// The slot holds the installed service; without one, Get returns the fallback made by
// the factory given at construction (or nullptr without a factory). Safe from any thread:
// Get hands out a shared pointer, so a service replaced meanwhile stays alive for the
// caller that still uses it.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {

template <typename T>
class ServiceSlot {
public:
    using Factory = Callback<std::shared_ptr<T>()>;

    ServiceSlot() = default;
    explicit ServiceSlot(Factory fallback) : makeFallback_(std::move(fallback)) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    // The installed service, else the fallback (made once, on first use).
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        if (installed_) return installed_;
        if (!fallback_ && makeFallback_) fallback_ = makeFallback_();
        return fallback_;
    }
    // nullptr returns to the fallback. Returns the service that was installed before.
    std::shared_ptr<T> Install(std::shared_ptr<T> service) {
        std::lock_guard lock(mutex_);
        std::swap(installed_, service);
        return service;
    }
    bool Installed() const {
        std::lock_guard lock(mutex_);
        return installed_ != nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> installed_;
    mutable std::shared_ptr<T> fallback_;
    Factory makeFallback_;
};

}  // namespace scrivora::platform
