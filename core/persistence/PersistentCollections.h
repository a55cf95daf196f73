#pragma once
// Set and map settings, stored as compact JSON text; the key is deleted when the
// collection is empty. Value() returns the cached collection, creating it on first
// read (also for a missing key or unreadable text), so a caller that fills the
// returned collection keeps its changes for the run; SetValue or Save writes it.
// No change event. Main thread only.
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log/LogHelper.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

namespace detail {

// One JSON value as T, with its type and range checked (nlohmann's own conversion of an
// out-of-range number is undefined behaviour, and the stored text is outside input).
template <typename T>
T ReadJsonValue(const nlohmann::json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw std::runtime_error("expected a boolean");
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw std::runtime_error("number out of range");
            return static_cast<T>(v);
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) throw std::runtime_error("number out of range");
            } else {
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    throw std::runtime_error("number out of range");
            }
            return static_cast<T>(v);
        }
        throw std::runtime_error("expected an integer");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) throw std::runtime_error("expected a number");
        const double v = j.get<double>();
        if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw std::runtime_error("number out of range");
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw std::runtime_error("expected a text");
        return j.get<std::string>();
    } else {
        return j.get<T>();
    }
}

template <typename T>
void ReadJsonCollection(const nlohmann::json& j, std::set<T>& out) {
    if (!j.is_array()) throw std::runtime_error("expected a JSON array");
    for (const auto& element : j) out.insert(ReadJsonValue<T>(element));
}

template <typename V>
void ReadJsonCollection(const nlohmann::json& j, std::map<std::string, V>& out) {
    if (!j.is_object()) throw std::runtime_error("expected a JSON object");
    for (const auto& [key, value] : j.items()) out[key] = ReadJsonValue<V>(value);
}

template <typename Collection>
class PersistentJsonCollection {
public:
    PersistentJsonCollection(platform::KeyValueStore& store, std::string key, const char* kindName)
        : store_(store), key_(std::move(key)), kindName_(kindName) {}

    Collection& Value() {
        if (value_) return *value_;
        value_.emplace();
        const auto& store = Store();
        if (!store.HasKey(key_)) return *value_;
        const auto text = store.GetString(key_);
        try {
            if (!text) throw std::runtime_error("the stored value is not text");
            ReadJsonCollection(nlohmann::json::parse(*text), *value_);
        } catch (const std::exception& error) {
            // The stored text stays as it is until the next write.
            value_->clear();
            LogHelper::Error(std::string("Failed to read value from stored ") + kindName_ + " '" + key_ +
                             "': " + error.what());
        }
        return *value_;
    }

    // nullopt (the "null" collection) and an empty one both delete the key.
    void SetValue(std::optional<Collection> value) {
        value_ = std::move(value);
        Save();
    }

    // Writes the cached collection (what Value() returned, with the caller's changes).
    void Save() {
        auto& store = Store();
        if (!value_ || value_->empty()) {
            store.DeleteKey(key_);
            return;
        }
        store.SetString(key_, nlohmann::json(*value_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    const std::string& Key() const { return key_; }

private:
    platform::KeyValueStore& Store() const { return store_; }

    platform::KeyValueStore& store_;
    std::string key_;
    const char* kindName_;
    std::optional<Collection> value_;
};

}  // namespace detail

template <typename T>
class PersistentHashSet : public detail::PersistentJsonCollection<std::set<T>> {
public:
    PersistentHashSet(platform::KeyValueStore& store, std::string key)
        : detail::PersistentJsonCollection<std::set<T>>(store, std::move(key), "HashSet") {}
};

// Keys are texts (JSON object member names).
template <typename V>
class PersistentDictionary : public detail::PersistentJsonCollection<std::map<std::string, V>> {
public:
    PersistentDictionary(platform::KeyValueStore& store, std::string key)
        : detail::PersistentJsonCollection<std::map<std::string, V>>(store, std::move(key), "Dictionary") {}
};

}  // namespace scrivora
