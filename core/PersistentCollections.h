#pragma once
// Set and map settings, stored as compact JSON text; the key is deleted when the
// collection is empty. Value() returns the cached collection, creating it on first
// read (also for a missing key or unreadable text), so a caller that fills the
// returned collection keeps its changes for the run; SetValue or Save writes it.
// No change event. Main thread only.
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/LogHelper.h"
#include "core/PersistentStore.h"

namespace scrivora {

namespace detail {

template <typename Collection>
class PersistentJsonCollection {
public:
    explicit PersistentJsonCollection(std::string key, const char* kindName)
        : key_(std::move(key)), kindName_(kindName) {}

    Collection& Value() {
        if (value_) return *value_;
        value_.emplace();
        const auto& store = PersistentStore::Get();
        if (!store.HasKey(key_)) return *value_;
        const auto text = store.GetString(key_);
        try {
            if (!text) throw std::runtime_error("the stored value is not text");
            *value_ = nlohmann::json::parse(*text).template get<Collection>();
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
        auto& store = PersistentStore::Get();
        if (!value_ || value_->empty()) {
            store.DeleteKey(key_);
            return;
        }
        store.SetString(key_, nlohmann::json(*value_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    const std::string& Key() const { return key_; }

private:
    std::string key_;
    const char* kindName_;
    std::optional<Collection> value_;
};

}  // namespace detail

template <typename T>
class PersistentHashSet : public detail::PersistentJsonCollection<std::set<T>> {
public:
    explicit PersistentHashSet(std::string key)
        : detail::PersistentJsonCollection<std::set<T>>(std::move(key), "HashSet") {}
};

// Keys are texts (JSON object member names).
template <typename V>
class PersistentDictionary : public detail::PersistentJsonCollection<std::map<std::string, V>> {
public:
    explicit PersistentDictionary(std::string key)
        : detail::PersistentJsonCollection<std::map<std::string, V>>(std::move(key), "Dictionary") {}
};

}  // namespace scrivora
