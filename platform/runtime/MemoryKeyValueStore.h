/*
 * Keeps each key's single current value in one map of tagged variants; setters replace whatever
 * was there, and typed reads answer only when the requested type is the one held. Contents last as
 * long as the object.
 */
#pragma once
// A key-value store held in memory only: for tests, and the fallback when the
// preference file cannot be used.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora::platform {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    using KeyValueStore::GetFloat;
    using KeyValueStore::GetInt;
    using KeyValueStore::GetString;

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

    // A later write under another type replaces the value: after SetInt("a", 1) and SetFloat("a",
    // 2.0f), GetInt("a") is empty.
    void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }

    std::optional<std::int32_t> GetInt(const std::string& key) const override { return Get<std::int32_t>(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return Get<float>(key); }
    std::optional<std::string> GetString(const std::string& key) const override { return Get<std::string>(key); }

    void Save() override {}

private:
    template <typename T>
    std::optional<T> Get(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        // get_if yields null on a type mismatch instead of throwing, so an int is never converted
        // to a float.
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

}  // namespace scrivora::platform
