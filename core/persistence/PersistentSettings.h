#pragma once
// Typed settings, one per key of the preference store they are made over. Each keeps
// the value this run last wrote as a cache; reads prefer the cache, then the stored
// entry, then the default. Encodings: booleans as the integer 1 or 0, 64-bit integers
// as decimal text. Settings are read and written on the main thread.
//   PersistentBool, PersistentInt (sanitized on read), PersistentFloat, PersistentLong,
//   PersistentString (optionally stored trimmed).
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/persistence/PersistentWithNotification.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class PersistentBool : public PersistentWithNotification {
public:
    // The flags take exactly bool: a captureless lambda would otherwise convert to one.
    PersistentBool(platform::KeyValueStore& store, std::string key)
        : PersistentBool(Init{}, &store, std::move(key), {}, false, false) {}
    PersistentBool(platform::KeyValueStore& store, std::string key, std::same_as<bool> auto defaultValue,
                   std::same_as<bool> auto... persistDefaultIfNew) requires(sizeof...(persistDefaultIfNew) <= 1)
        : PersistentBool(Init{}, &store, std::move(key), {}, defaultValue, (false || ... || persistDefaultIfNew)) {}
    PersistentBool(platform::KeyValueStore& store, std::string key, Listener onValChange, bool defaultValue = false,
                   bool persistDefaultIfNew = false)
        : PersistentBool(Init{}, &store, std::move(key), std::move(onValChange), defaultValue, persistDefaultIfNew) {}

    bool Value() const;
    // Skips the store when the cache holds the same value; listeners are told anyway.
    void SetValue(bool value);
    operator bool() const { return Value(); }
    std::string ToString() const { return Value() ? "True" : "False"; }
    const std::string& Key() const { return key_; }

private:
    struct Init {};
    PersistentBool(Init, platform::KeyValueStore* store, std::string key, Listener onValChange, bool defaultValue,
                   bool persistDefaultIfNew);

    std::string key_;
    bool default_;
    std::optional<bool> value_;
};

class PersistentInt : public PersistentWithNotification {
public:
    using Sanitizer = Callback<std::int32_t(std::int32_t)>;

    PersistentInt(platform::KeyValueStore& store, std::string key, std::int32_t defaultValue)
        : PersistentInt(&store, std::move(key), defaultValue, Listener{}, Sanitizer{}, false) {}
    // The flag takes exactly bool: a captureless sanitizer lambda would otherwise convert to one.
    PersistentInt(platform::KeyValueStore& store, std::string key, std::int32_t defaultValue,
                  std::same_as<bool> auto persistDefaultIfNew)
        : PersistentInt(&store, std::move(key), defaultValue, Listener{}, Sanitizer{}, persistDefaultIfNew) {}
    PersistentInt(platform::KeyValueStore& store, std::string key, std::int32_t defaultValue, Sanitizer sanitize,
                  bool persistDefaultIfNew = false)
        : PersistentInt(&store, std::move(key), defaultValue, Listener{}, std::move(sanitize), persistDefaultIfNew) {}
    PersistentInt(platform::KeyValueStore& store, std::string key, std::int32_t defaultValue, Listener onValChange,
                  bool persistDefaultIfNew = false)
        : PersistentInt(&store, std::move(key), defaultValue, std::move(onValChange), Sanitizer{},
                        persistDefaultIfNew) {}
    PersistentInt(platform::KeyValueStore& store, std::string key, std::int32_t defaultValue, Listener onValChange,
                  Sanitizer sanitize, bool persistDefaultIfNew = false)
        : PersistentInt(&store, std::move(key), defaultValue, std::move(onValChange), std::move(sanitize),
                        persistDefaultIfNew) {}

    // The sanitizer applies on read only: a written value is stored as given.
    std::int32_t Value() const;
    // Skips the store when the cache holds the same value; listeners are told anyway.
    void SetValue(std::int32_t value);
    void AddOne() { SetValue(Value() + 1); }
    void Add(std::int32_t num) { SetValue(Value() + num); }
    operator std::int32_t() const { return Value(); }
    std::string ToString() const { return std::to_string(Value()); }
    const std::string& Key() const { return key_; }

private:
    PersistentInt(platform::KeyValueStore* store, std::string key, std::int32_t defaultValue, Listener onValChange,
                  Sanitizer sanitize, bool persistDefaultIfNew);

    std::string key_;
    std::int32_t default_;
    std::optional<std::int32_t> value_;
    Sanitizer sanitize_;
};

class PersistentFloat : public PersistentWithNotification {
public:
    PersistentFloat(platform::KeyValueStore& store, std::string key, float defaultValue,
                    bool persistDefaultIfNew = false)
        : PersistentFloat(&store, std::move(key), defaultValue, persistDefaultIfNew) {}

    float Value() const;
    // Skips the write and the notification when the cache is approximately equal.
    void SetValue(float value);
    operator float() const { return Value(); }
    std::string ToString() const;
    const std::string& Key() const { return key_; }

    // |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float), in float.
    static bool Approximately(float a, float b);

private:
    PersistentFloat(platform::KeyValueStore* store, std::string key, float defaultValue, bool persistDefaultIfNew);

    std::string key_;
    float default_;
    std::optional<float> value_;
};

class PersistentLong : public PersistentWithNotification {
public:
    PersistentLong(platform::KeyValueStore& store, std::string key, std::int64_t defaultValue)
        : PersistentLong(&store, std::move(key), defaultValue) {}

    // Always reads the store: the decimal text, else the default when missing or unparsable.
    std::int64_t Value() const;
    // Skips the write and the notification when the cache holds the same value.
    void SetValue(std::int64_t value);
    operator std::int64_t() const { return Value(); }
    std::string ToString() const { return std::to_string(Value()); }
    const std::string& Key() const { return key_; }

    static std::optional<std::int64_t> ParseDecimal(const std::string& text);

private:
    PersistentLong(platform::KeyValueStore* store, std::string key, std::int64_t defaultValue);

    std::string key_;
    std::int64_t default_;
    std::optional<std::int64_t> value_;
};

class PersistentString : public PersistentWithNotification {
public:
    PersistentString(platform::KeyValueStore& store, std::string key, std::string defaultValue, bool autoTrim = false,
                     bool persistDefaultIfNew = false)
        : PersistentString(&store, std::move(key), std::move(defaultValue), autoTrim, persistDefaultIfNew) {}

    std::string Value() const;
    // The cache keeps the text as given; the store gets it trimmed when autoTrim is set.
    // Skips the write and the notification when the cache holds an equal text.
    void SetValue(const std::string& value);
    operator std::string() const { return Value(); }
    std::string ToString() const { return Value(); }
    const std::string& Key() const { return key_; }

    // Leading and trailing Unicode white space removed.
    static std::string Trim(const std::string& text);

private:
    PersistentString(platform::KeyValueStore* store, std::string key, std::string defaultValue, bool autoTrim,
                     bool persistDefaultIfNew);

    std::string key_;
    std::string default_;
    std::optional<std::string> value_;
    bool autoTrim_;
};

}  // namespace scrivora
