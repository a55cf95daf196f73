#pragma once
// Per-player quest state in the preference store: truth values as 0/1 integers and
// integer counters, opened under a key once and then read and written through it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class PersistedFlag {
public:
    void Open(platform::KeyValueStore& store, std::string key) {
        store_ = &store;
        key_ = std::move(key);
    }
    bool IsOpen() const { return store_ != nullptr; }
    bool Get() const { return store_ != nullptr && store_->GetInt(key_, 0) != 0; }
    void Set(bool value) {
        if (store_ != nullptr) store_->SetInt(key_, value ? 1 : 0);
    }
    const std::string& Key() const { return key_; }

private:
    platform::KeyValueStore* store_ = nullptr;
    std::string key_;
};

class PersistedCount {
public:
    void Open(platform::KeyValueStore& store, std::string key) {
        store_ = &store;
        key_ = std::move(key);
    }
    bool IsOpen() const { return store_ != nullptr; }
    std::int32_t Get() const { return store_ != nullptr ? store_->GetInt(key_, 0) : 0; }
    void Set(std::int32_t value) {
        if (store_ != nullptr) store_->SetInt(key_, value);
    }

private:
    platform::KeyValueStore* store_ = nullptr;
    std::string key_;
};

}  // namespace scrivora
