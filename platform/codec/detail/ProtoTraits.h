#pragma once
// Compile-time classification of member types and record hierarchies for the codec.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform::proto::detail {

// Internal failure while decoding; turned into a DecodeResult at the codec's entry points.
class DecodeFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nesting deeper than this is refused, so hostile input cannot exhaust the stack.
inline constexpr int kMaxNestingDepth = 64;

template <class T>
inline constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Only an enumeration with a fixed underlying type can hold every number a peer may send
// (a plain `enum E {..}` cannot, and converting an out-of-range number to it is undefined).
template <class E>
concept FixedEnum = std::is_enum_v<E> && requires {
    E{std::underlying_type_t<E>{}};
};

template <class T>
inline constexpr bool kIsString = std::is_same_v<T, std::string>;

template <class T>
inline constexpr bool kIsBytes = std::is_same_v<T, Bytes>;

template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
struct PointerOf : std::false_type {};
template <class T>
struct PointerOf<std::unique_ptr<T>> : std::true_type {
    using Value = T;
    static std::unique_ptr<T> From(std::unique_ptr<T> p) { return p; }
    static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
};
template <class T>
struct PointerOf<std::shared_ptr<T>> : std::true_type {
    using Value = T;
    static std::shared_ptr<T> From(std::unique_ptr<T> p) { return std::shared_ptr<T>(std::move(p)); }
    static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
};

template <class T>
concept MapLike = requires(T& m) {
    typename T::key_type;
    typename T::mapped_type;
    m.begin();
    m.end();
    m.clear();
};

template <class T>
concept SetLike = !MapLike<T> && requires(T & s, typename T::value_type v) {
    typename T::key_type;
    s.insert(std::move(v));
    s.begin();
    s.end();
    s.clear();
};

template <class T>
concept ListLike =
    !kIsString<T> && !kIsBytes<T> && !SetLike<T> && !MapLike<T> && requires(T & l, typename T::value_type v) {
    l.push_back(std::move(v));
    l.begin();
    l.end();
    l.clear();
};

// Root of a record hierarchy: follow ProtoBase until a record has none.
template <class T>
struct RootOf {
    using Type = T;
};
template <class T>
requires requires { typename T::ProtoBase; }
struct RootOf<T> {
    static_assert(!std::is_same_v<typename T::ProtoBase, T>, "ProtoBase names the record itself");
    static_assert(std::is_base_of_v<typename T::ProtoBase, T>, "ProtoBase is not a base class");
    using Type = typename RootOf<typename T::ProtoBase>::Type;
};
template <class T>
using Root = typename RootOf<T>::Type;

// Subtypes declared by T itself (not inherited from its base).
template <class T>
struct OwnSubtypes {
    using Entries = std::tuple<>;
};
template <class T>
requires requires { typename T::ProtoSubtypes::Owner; } && std::is_same_v<typename T::ProtoSubtypes::Owner, T>
struct OwnSubtypes<T> {
    using Entries = typename T::ProtoSubtypes::Entries;
};
template <class T>
inline constexpr std::size_t kSubtypeCount = std::tuple_size_v<typename OwnSubtypes<T>::Entries>;

template <class T>
inline constexpr auto kFields = T::ProtoFields();
template <class T>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_const_t<decltype(kFields<T>)>>;

constexpr bool ValidFieldNumber(std::uint32_t n) { return n >= 1 && n <= 536870911U && !(n >= 19000 && n <= 19999); }

// Field numbers must be valid and distinct, also against the subtype numbers.
template <class T>
constexpr bool FieldNumbersValid() {
    constexpr std::size_t nf = kFieldCount<T>;
    constexpr std::size_t ns = kSubtypeCount<T>;
    std::uint32_t numbers[nf + ns + 1] = {};
    std::size_t count = 0;
    std::apply([&](const auto&... f) { ((numbers[count++] = f.number), ...); }, kFields<T>);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((numbers[count++] = std::tuple_element_t<I, typename OwnSubtypes<T>::Entries>::number), ...);
    }
    (std::make_index_sequence<ns>{});
    for (std::size_t i = 0; i < count; ++i) {
        if (!ValidFieldNumber(numbers[i])) return false;
        for (std::size_t j = i + 1; j < count; ++j) {
            if (numbers[i] == numbers[j]) return false;
        }
    }
    return true;
}

// In a hierarchy every level lists only its own members (a subtype that forgot to declare
// ProtoFields would otherwise repeat its base's fields).
template <class T>
constexpr bool FieldsBelongTo() {
    return std::apply(
        [](const auto&... f) {
            return (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::Class, T> && ... && true);
        },
        kFields<T>);
}

template <class T>
constexpr bool InHierarchy() {
    return kSubtypeCount<T> > 0 || requires { typename T::ProtoBase; };
}

template <class T>
constexpr void CheckRecord() {
    static_assert(FieldNumbersValid<T>(), "record has an invalid or repeated field number");
    if constexpr (InHierarchy<T>()) {
        static_assert(FieldsBelongTo<T>(), "a record in a subtype hierarchy must list only its own members");
    }
}

inline std::uint64_t ZigZagEncode(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1U) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t ZigZagDecode(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1U) ^ -static_cast<std::int64_t>(v & 1U);
}

}  // namespace scrivora::platform::proto::detail
