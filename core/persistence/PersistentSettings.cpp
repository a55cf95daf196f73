// The typed settings: each reads its cached value, then the stored one, then its default, and
// notifies listeners when it changes.
#include "core/persistence/PersistentSettings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/ValueExtensions.h"
#include "platform/text/CharClass.h"
#include "platform/text/Utf.h"

namespace scrivora {

// --- PersistentBool ---

PersistentBool::PersistentBool(Init, platform::KeyValueStore* store, std::string key, Listener onValChange,
                               bool defaultValue, bool persistDefaultIfNew)
    : PersistentWithNotification(*store), key_(std::move(key)), default_(defaultValue) {
    // The default is stored before the listener is subscribed, so a listener passed to the
    // constructor is not called for this first write.
    if (persistDefaultIfNew && !PreferenceStore().HasKey(key_)) SetValue(default_);
    if (onValChange) SubscribeOnValueChanged(std::move(onValChange));
}

bool PersistentBool::Value() const {
    if (value_) return *value_;
    const auto& store = PreferenceStore();
    if (!store.HasKey(key_)) return default_;
    const auto stored = store.GetInt(key_);
    // Only a stored 1 reads as true: 0, 2 or -1 all give false. The default returns when the entry
    // exists but yields no integer.
    return stored ? *stored == 1 : default_;
}

void PersistentBool::SetValue(bool value) {
    // An empty cache compares unequal to both true and false, so the first call on a new object
    // writes to the store even if the entry already holds that value.
    if (value_ != value) {
        value_ = value;
        PreferenceStore().SetInt(key_, value ? 1 : 0);
    }
    NotifyListeners();
}

// --- PersistentInt ---

PersistentInt::PersistentInt(platform::KeyValueStore* store, std::string key, std::int32_t defaultValue,
                             Listener onValChange, Sanitizer sanitize, bool persistDefaultIfNew)
    : PersistentWithNotification(*store), key_(std::move(key)), default_(defaultValue), sanitize_(std::move(sanitize)) {
    // The default is stored as given, without passing through the sanitizer; that happens in
    // Value().
    if (persistDefaultIfNew && !PreferenceStore().HasKey(key_)) SetValue(default_);
    if (onValChange) SubscribeOnValueChanged(std::move(onValChange));
}

// Picks the raw number from the cache, the store or the default, then sanitizes whichever it got,
// so even the default can come back changed. The sanitized result is not written back. AddOne and
// Add start from it, though: with a sanitizer that clamps to 0..10 and 50 stored, AddOne stores
// 11, and the next read gives 10.
std::int32_t PersistentInt::Value() const {
    std::int32_t raw = default_;
    if (value_) {
        raw = *value_;
    } else if (const auto& store = PreferenceStore(); store.HasKey(key_)) {
        raw = store.GetInt(key_).value_or(default_);
    }
    return sanitize_ ? sanitize_(raw) : raw;
}

void PersistentInt::SetValue(std::int32_t value) {
    if (value_ != value) {
        value_ = value;
        PreferenceStore().SetInt(key_, value);
    }
    NotifyListeners();
}

// --- PersistentFloat ---

PersistentFloat::PersistentFloat(platform::KeyValueStore* store, std::string key, float defaultValue,
                                 bool persistDefaultIfNew)
    : PersistentWithNotification(*store), key_(std::move(key)), default_(defaultValue) {
    if (persistDefaultIfNew && !PreferenceStore().HasKey(key_)) SetValue(default_);
}

bool PersistentFloat::Approximately(float a, float b) { return FloatExtensions::Approximately(a, b); }

float PersistentFloat::Value() const {
    if (value_) return *value_;
    const auto& store = PreferenceStore();
    if (!store.HasKey(key_)) return default_;
    return store.GetFloat(key_).value_or(default_);
}

void PersistentFloat::SetValue(float value) {
    // A skipped value leaves the cache alone, so small steps are measured from the last written
    // value and cannot creep away unnoticed. With 1.0 cached, 1.0000005 is skipped; a following
    // 1.000002 is still compared with 1.0 and gets written.
    if (value_ && Approximately(*value_, value)) return;
    value_ = value;
    PreferenceStore().SetFloat(key_, value);
    NotifyListeners();
}

std::string PersistentFloat::ToString() const {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, independent of locale, such as
    // 0.1 for 0.1f. No terminator is added, so the string's length comes from result.ptr; 32
    // characters are ample for a float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value());
    return std::string(buffer, result.ptr);
}

// --- PersistentLong ---

PersistentLong::PersistentLong(platform::KeyValueStore* store, std::string key, std::int64_t defaultValue)
    : PersistentWithNotification(*store), key_(std::move(key)), default_(defaultValue) {}

// Accepts surrounding white space and a leading plus sign, so " +42 " gives 42. The plus is
// removed by hand because from_chars accepts only a minus sign.
std::optional<std::int64_t> PersistentLong::ParseDecimal(const std::string& text) {
    const std::string trimmed = PersistentString::Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed: "12a" stops at the a and gives nothing. A number beyond
    // 64 bits, such as 9223372036854775808, fails with an error code rather than wrapping.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// The cache is not consulted here; it serves only SetValue, to recognise a repeated write. Another
// object's write under the same key is therefore visible at once.
std::int64_t PersistentLong::Value() const {
    const auto& store = PreferenceStore();
    if (!store.HasKey(key_)) return default_;
    const auto text = store.GetString(key_);
    if (!text) return default_;
    return ParseDecimal(*text).value_or(default_);
}

void PersistentLong::SetValue(std::int64_t value) {
    if (value_ == value) return;
    value_ = value;
    PreferenceStore().SetString(key_, std::to_string(value));
    NotifyListeners();
}

// --- PersistentString ---

PersistentString::PersistentString(platform::KeyValueStore* store, std::string key, std::string defaultValue,
                                   bool autoTrim, bool persistDefaultIfNew)
    : PersistentWithNotification(*store), key_(std::move(key)), default_(std::move(defaultValue)), autoTrim_(autoTrim) {
    // Going through SetValue means the default is trimmed in the store too when autoTrim is set,
    // while the cache keeps it untrimmed.
    if (persistDefaultIfNew && !PreferenceStore().HasKey(key_)) SetValue(default_);
}

std::string PersistentString::Trim(const std::string& text) {
    // Works on UTF-16 units because a white-space character may take several UTF-8 bytes: the
    // no-break space is two bytes but one unit. Testing single bytes could miss it or cut a
    // character in half.
    const std::u16string units = platform::Utf8ToUtf16(text);
    std::size_t begin = 0;
    std::size_t end = units.size();
    while (begin < end && platform::IsWhiteSpace(units[begin])) ++begin;
    while (end > begin && platform::IsWhiteSpace(units[end - 1])) --end;
    // With nothing to remove, the original bytes are returned without a round trip through UTF-16.
    // Text that is all white space goes on instead, with begin equal to end, and comes out empty.
    if (begin == 0 && end == units.size()) return text;
    return platform::Utf16ToUtf8(std::u16string_view(units).substr(begin, end - begin));
}

std::string PersistentString::Value() const {
    if (value_) return *value_;
    const auto& store = PreferenceStore();
    if (!store.HasKey(key_)) return default_;
    return store.GetString(key_).value_or(default_);
}

void PersistentString::SetValue(const std::string& value) {
    // Compares untrimmed texts. With autoTrim, "a " followed by "a" counts as a change and
    // notifies again, although the store receives "a" both times.
    if (value_ == value) return;
    value_ = value;
    PreferenceStore().SetString(key_, autoTrim_ ? Trim(value) : value);
    NotifyListeners();
}

}  // namespace scrivora
