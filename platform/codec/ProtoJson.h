#pragma once
// The JSON form of a record, from the same field list as its Protocol Buffers form: every
// field by its declared name in declaration order (defaults included), a subtype's own
// fields after its base's; fields marked NoJson are left out. Enumerations and bytes are
// numbers (bytes as an array of 0..255), maps are objects keyed by the key's text.
//
//   Json json = proto::ToJson(line);
//   LineInformation back;
//   if (auto result = proto::FromJson(json, back); !result) LogHelper::Error(result.Error());
//
// FromJson starts from the object's current values and reads the keys present; a list or map
// that is present replaces the current one. A pointer to an abstract record that is null
// cannot be filled from JSON (the JSON form names no subtype) and is an error.
#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/codec/JsonText.h"
#include "platform/codec/ProtoFields.h"
#include "platform/codec/detail/ProtoTraits.h"

namespace scrivora::platform::proto {

namespace detail {

template <class L>
void FieldsToJson(const L& obj, Json& out);
template <class L>
void FieldsFromJson(const Json& in, L& obj);

template <class K>
inline constexpr bool kTextKey = kIsString<K> || std::is_integral_v<K> || std::is_enum_v<K>;

template <class M>
concept TextKeyedMap = MapLike<M> && kTextKey<typename M::key_type>;

template <class K>
std::string KeyText(const K& key) {
    if constexpr (kIsString<K>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return KeyText(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "true" : "false";
    } else {
        static_assert(std::is_integral_v<K>, "map keys in JSON are text or integers");
        return std::to_string(key);
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (kIsString<K>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(KeyFromText<std::underlying_type_t<K>>(text));
    } else if constexpr (std::is_same_v<K, bool>) {
        if (text == "true") return true;
        if (text == "false") return false;
        throw DecodeFailure("map key '" + text + "' is not a boolean");
    } else {
        K key{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (ec != std::errc{} || end != text.data() + text.size()) {
            throw DecodeFailure("map key '" + text + "' is not a number in range");
        }
        return key;
    }
}

template <class V>
Json ValueToJson(const V& v) {
    if constexpr (std::is_same_v<V, bool>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<V>) {
        return ValueToJson(static_cast<std::underlying_type_t<V>>(v));
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        return Json(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<V>) {
        return Json(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<V, float>) {
        return JsonFromFloat(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        return Json(static_cast<double>(v));
    } else if constexpr (kIsString<V>) {
        return Json(v);
    } else if constexpr (kIsBytes<V>) {
        Json array = Json::array();
        for (std::uint8_t b : v) array.push_back(static_cast<std::uint64_t>(b));
        return array;
    } else if constexpr (Record<V>) {
        using R = Root<V>;
        Json object = Json::object();
        FieldsToJson<R>(static_cast<const R&>(v), object);
        return object;
    } else if constexpr (OptionalOf<V>::value || PointerOf<V>::value) {
        return v ? ValueToJson(*v) : Json(nullptr);
    } else if constexpr (MapLike<V>) {
        if constexpr (kTextKey<typename V::key_type>) {
            Json object = Json::object();
            for (const auto& entry : v) object[KeyText(entry.first)] = ValueToJson(entry.second);
            return object;
        } else {
            // Keys that are records: an array of {"Key": ..., "Value": ...}.
            Json array = Json::array();
            for (const auto& entry : v) {
                Json pair = Json::object();
                pair["Key"] = ValueToJson(entry.first);
                pair["Value"] = ValueToJson(entry.second);
                array.push_back(std::move(pair));
            }
            return array;
        }
    } else if constexpr (ListLike<V> || SetLike<V>) {
        Json array = Json::array();
        for (const auto& element : v) array.push_back(ValueToJson(element));
        return array;
    } else {
        static_assert(sizeof(V) == 0, "member type has no JSON form");
    }
}

[[noreturn]] void ThrowJsonType(const char* expected);

template <class V>
void ValueFromJson(const Json& j, V& target) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) ThrowJsonType("a boolean");
        target = j.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(FixedEnum<V>, "give the enumeration a fixed underlying type (enum class E : std::int32_t)");
        std::underlying_type_t<V> raw{};
        ValueFromJson(j, raw);
        target = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) ThrowJsonType("an integer");
        if constexpr (std::is_signed_v<V>) {
            target = static_cast<V>(j.get<std::int64_t>());
        } else {
            target = static_cast<V>(j.get<std::uint64_t>());
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) ThrowJsonType("a number");
        target = static_cast<V>(j.get<double>());
    } else if constexpr (kIsString<V>) {
        if (!j.is_string()) ThrowJsonType("a string");
        target = j.get<std::string>();
    } else if constexpr (kIsBytes<V>) {
        if (!j.is_array()) ThrowJsonType("an array of bytes");
        V bytes;
        for (const Json& element : j) {
            if (!element.is_number_integer() || element.get<std::int64_t>() < 0 || element.get<std::int64_t>() > 255) {
                ThrowJsonType("an array of bytes");
            }
            bytes.push_back(static_cast<std::uint8_t>(element.get<std::int64_t>()));
        }
        target = std::move(bytes);
    } else if constexpr (Record<V>) {
        if (!j.is_object()) ThrowJsonType("an object");
        using R = Root<V>;
        FieldsFromJson<R>(j, static_cast<R&>(target));
    } else if constexpr (OptionalOf<V>::value) {
        if (j.is_null()) {
            target.reset();
        } else {
            if (!target) target.emplace();
            ValueFromJson(j, *target);
        }
    } else if constexpr (PointerOf<V>::value) {
        using T = typename PointerOf<V>::Value;
        if (j.is_null()) {
            target.reset();
            return;
        }
        if (!target) {
            if constexpr (std::is_abstract_v<T>) {
                throw DecodeFailure("the JSON form cannot choose a subtype");
            } else {
                target = PointerOf<V>::From(std::make_unique<T>());
            }
        }
        ValueFromJson(j, *target);
    } else if constexpr (TextKeyedMap<V>) {
        if (!j.is_object()) ThrowJsonType("an object");
        target.clear();
        for (const auto& item : j.items()) {
            typename V::mapped_type value{};
            ValueFromJson(item.value(), value);
            target.insert_or_assign(KeyFromText<typename V::key_type>(item.key()), std::move(value));
        }
    } else if constexpr (MapLike<V>) {
        if (!j.is_array()) ThrowJsonType("an array of key and value pairs");
        target.clear();
        for (const Json& item : j) {
            if (!item.is_object() || !item.contains("Key") || !item.contains("Value")) {
                ThrowJsonType("an array of key and value pairs");
            }
            typename V::key_type key{};
            typename V::mapped_type value{};
            ValueFromJson(item["Key"], key);
            ValueFromJson(item["Value"], value);
            target.insert_or_assign(std::move(key), std::move(value));
        }
    } else if constexpr (ListLike<V> || SetLike<V>) {
        if (!j.is_array()) ThrowJsonType("an array");
        target.clear();
        for (const Json& item : j) {
            typename V::value_type element{};
            ValueFromJson(item, element);
            if constexpr (SetLike<V>) {
                target.insert(std::move(element));
            } else {
                target.push_back(std::move(element));
            }
        }
    } else {
        static_assert(sizeof(V) == 0, "member type has no JSON form");
    }
}

template <class L>
void FieldsToJson(const L& obj, Json& out) {
    std::apply(
        [&](const auto&... f) { ((f.Has(kNoJson) ? void() : void(out[f.name] = ValueToJson(obj.*(f.member)))), ...); },
        kFields<L>);
    if constexpr (kSubtypeCount < L >> 0) {
        using Entries = typename OwnSubtypes<L>::Entries;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto tryOne = [&]<class E>(E*) {
                const auto* s = dynamic_cast<const typename E::Type*>(&obj);
                if (s != nullptr) FieldsToJson<typename E::Type>(*s, out);
                return s != nullptr;
            };
            (void)(tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
        }
        (std::make_index_sequence<kSubtypeCount<L>>{});
    }
}

template <class F, class L>
void FieldFromJson(const Json& in, const F& f, L& obj) {
    if (f.Has(kNoJson)) return;
    const auto found = in.find(f.name);
    if (found == in.end()) return;
    try {
        ValueFromJson(*found, obj.*(f.member));
    } catch (const DecodeFailure& e) {
        throw DecodeFailure(std::string(f.name) + ": " + e.what());
    }
}

template <class L>
void FieldsFromJson(const Json& in, L& obj) {
    std::apply([&](const auto&... f) { (FieldFromJson(in, f, obj), ...); }, kFields<L>);
    if constexpr (kSubtypeCount < L >> 0) {
        using Entries = typename OwnSubtypes<L>::Entries;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto tryOne = [&]<class E>(E*) {
                auto* s = dynamic_cast<typename E::Type*>(&obj);
                if (s != nullptr) FieldsFromJson<typename E::Type>(in, *s);
                return s != nullptr;
            };
            (void)(tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
        }
        (std::make_index_sequence<kSubtypeCount<L>>{});
    }
}

}  // namespace detail

template <Record T>
Json ToJson(const T& record) {
    return detail::ValueToJson(record);
}

template <Record T>
DecodeResult FromJson(const Json& json, T& record) {
    try {
        detail::ValueFromJson(json, record);
        return {};
    } catch (const std::exception& e) {
        return DecodeResult::Failure(e.what());
    }
}

}  // namespace scrivora::platform::proto
