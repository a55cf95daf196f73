#pragma once
// The key-value preference store: int, float and text values per key.
// Implementations: SqliteKeyValueStore (a file in the product folder) and
// MemoryKeyValueStore (tests). All calls are made on the main thread.
#include <cstdint>
#include <optional>
#include <string>

namespace scrivora::platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // A value stored under another type reads as absent.
    virtual std::optional<std::int32_t> GetInt(const std::string& key) const = 0;
    virtual std::optional<float> GetFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;

    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const { return GetInt(key).value_or(fallback); }
    float GetFloat(const std::string& key, float fallback) const { return GetFloat(key).value_or(fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) const {
        return GetString(key).value_or(fallback);
    }

    // Makes every write so far durable.
    virtual void Save() = 0;
};

}  // namespace scrivora::platform
