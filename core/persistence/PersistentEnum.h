/*
 * Keeps one enumeration value under a key in the preference store, with a cache that only SetValue
 * fills. Until then each read fetches and parses the stored text again; afterwards the cached
 * value answers and later outside changes to the key go unseen. The allowed list is applied on
 * reading, not on writing, so the store and the cache can hold a value that Value() replaces with
 * the default.
 */
#pragma once
// An enumeration setting, stored as the value's name (its number when unnamed). A
// stored text that names no defined value reads as the default; with an allowed list,
// values outside it read as the default (the default itself is always allowed).
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/persistence/PersistentWithNotification.h"

namespace scrivora {

template <NamedEnum T>
class PersistentEnum : public PersistentWithNotification {
public:
    PersistentEnum(platform::KeyValueStore& store, std::string key, T defaultValue,
                   std::optional<std::vector<T>> allowedValues = std::nullopt, bool persistDefaultIfNew = false)
        : PersistentEnum(&store, std::move(key), defaultValue, Listener{}, std::move(allowedValues),
                         persistDefaultIfNew) {}
    PersistentEnum(platform::KeyValueStore& store, std::string key, T defaultValue, Listener onValChanged,
                   std::optional<std::vector<T>> allowedValues = std::nullopt, bool persistDefaultIfNew = false)
        : PersistentEnum(&store, std::move(key), defaultValue, std::move(onValChanged), std::move(allowedValues),
                         persistDefaultIfNew) {}

    T Value() const {
        return AllowedOrDefault(value_ ? *value_ : GetOrDefault(PreferenceStore(), key_, defaultValue_));
    }

    // Skips the store when the cache holds an equal value; listeners are told anyway.
    void SetValue(T value) {
        // An empty cache compares unequal to any value, so the first call writes even if the store
        // already holds the same name.
        if (value_ != value) {
            value_ = value;
            PreferenceStore().SetString(key_, EnumToString(value));
        }
        // Comes after the cache and the store are updated, so a listener that calls Value() sees
        // the new state.
        NotifyListeners();
    }

    operator T() const { return Value(); }
    // Tests the key alone: true even when the stored text is unreadable and Value() gives the
    // default.
    bool HasStoredValue() const { return PreferenceStore().HasKey(key_); }
    const std::string& Key() const { return key_; }

    static T GetOrDefault(const platform::KeyValueStore& store, const std::string& key, T defaultValue) {
        if (!store.HasKey(key)) return defaultValue;
        const auto text = store.GetString(key);
        if (!text) return defaultValue;
        const auto parsed = ParseEnum<T>(*text);
        return parsed && IsDefinedEnumValue(*parsed) ? *parsed : defaultValue;
    }

    // An empty list restricts nothing, like nullopt. With default A and allowed {B}, A and B pass
    // and C becomes A.
    T AllowedOrDefault(T value) const {
        if (value == defaultValue_) return value;
        if (allowedValues_ && !allowedValues_->empty()) {
            return std::find(allowedValues_->begin(), allowedValues_->end(), value) != allowedValues_->end()
                       ? value
                       : defaultValue_;
        }
        return value;
    }

private:
    // The pointer parameter sets this overload apart from the public ones, which delegate here
    // with the address of their reference; it must not be null.
    PersistentEnum(platform::KeyValueStore* store, std::string key, T defaultValue, Listener onValChanged,
                   std::optional<std::vector<T>> allowedValues, bool persistDefaultIfNew)
        : PersistentWithNotification(*store),
          key_(std::move(key)),
          defaultValue_(defaultValue),
          allowedValues_(std::move(allowedValues)) {
        // Runs before the listener is subscribed, so the passed listener is not told of this first
        // write.
        if (persistDefaultIfNew && !PreferenceStore().HasKey(key_)) SetValue(defaultValue_);
        if (onValChanged) SubscribeOnValueChanged(std::move(onValChanged));
    }

    std::string key_;
    T defaultValue_;
    std::optional<std::vector<T>> allowedValues_;
    std::optional<T> value_;
};

}  // namespace scrivora
