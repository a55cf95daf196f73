#pragma once
// A preference store for settings tests: values in memory, every write counted, so
// tests see when a setting skips the store. A stand-in for the platform's store where
// only the write counts matter; round trips also run against the SQLite store.
#include <map>
#include <memory>
#include <variant>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora::testing {

class CountingKeyValueStore final : public platform::KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    void DeleteKey(const std::string& key) override {
        ++writes;
        values.erase(key);
    }
    void DeleteAll() override { values.clear(); }
    void SetInt(const std::string& key, std::int32_t value) override { Write(key, value); }
    void SetFloat(const std::string& key, float value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    std::optional<std::int32_t> GetInt(const std::string& key) const override { return Read<std::int32_t>(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return Read<float>(key); }
    std::optional<std::string> GetString(const std::string& key) const override { return Read<std::string>(key); }
    void Save() override {}

    int writes = 0;
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values;

private:
    template <typename T>
    void Write(const std::string& key, T value) {
        ++writes;
        values[key] = std::move(value);
    }
    template <typename T>
    std::optional<T> Read(const std::string& key) const {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
};

}  // namespace scrivora::testing
