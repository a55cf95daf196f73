#pragma once
// Decoder half of the record codec. Every length and varint is bounds-checked by protozero;
// wire types are checked here before a value is read. Failures throw DecodeFailure (or a
// protozero exception), which the entry points in ProtoCodec.h turn into an error text.
// Nothing is reserved from a count found in the input: containers grow per element read.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <protozero/pbf_reader.hpp>
#include <protozero/varint.hpp>

#include "platform/codec/detail/ProtoTraits.h"

namespace scrivora::platform::proto::detail {

using Reader = protozero::pbf_reader;
using WireType = protozero::pbf_wire_type;

[[noreturn]] void ThrowWireType(std::uint32_t field, WireType got, const char* expected);
[[noreturn]] void ThrowDecode(const std::string& text);

inline void ExpectWire(const Reader& r, WireType expected, const char* name) {
    if (r.wire_type() != expected) ThrowWireType(r.tag(), r.wire_type(), name);
}

inline void CheckDepth(int depth) {
    if (depth > kMaxNestingDepth) ThrowDecode("records nested too deeply");
}

template <class L>
void ReadRecord(Reader r, L& obj, int depth);

template <class V>
V FromVarint(std::uint64_t raw, bool zigZag) {
    if constexpr (std::is_same_v<V, bool>) {
        return raw != 0;
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(FixedEnum<V>, "give the enumeration a fixed underlying type (enum class E : std::int32_t)");
        return static_cast<V>(FromVarint<std::underlying_type_t<V>>(raw, zigZag));
    } else if constexpr (std::is_signed_v<V>) {
        const std::int64_t wide = zigZag ? ZigZagDecode(raw) : static_cast<std::int64_t>(raw);
        return static_cast<V>(wide);  // keeps the low bits, as a narrower field expects
    } else {
        return static_cast<V>(raw);
    }
}

template <class V>
V ReadScalar(Reader& r, bool zigZag) {
    if constexpr (std::is_same_v<V, float>) {
        ExpectWire(r, WireType::fixed32, "fixed32");
        return r.get_float();
    } else if constexpr (std::is_floating_point_v<V>) {
        ExpectWire(r, WireType::fixed64, "fixed64");
        return static_cast<V>(r.get_double());
    } else {
        ExpectWire(r, WireType::varint, "varint");
        return FromVarint<V>(r.get_uint64(), zigZag);
    }
}

// Packed repeated scalars: one length-delimited run of values.
template <class V, class Add>
void ReadPacked(protozero::data_view run, bool zigZag, Add&& add) {
    const char* p = run.data();
    const char* end = p + run.size();
    if constexpr (std::is_floating_point_v<V>) {
        using Wire = std::conditional_t<std::is_same_v<V, float>, float, double>;
        if (run.size() % sizeof(Wire) != 0) ThrowDecode("packed run has a partial element");
        for (; p != end; p += sizeof(Wire)) {
            Wire value;
            std::memcpy(&value, p, sizeof(Wire));  // little-endian hosts only, like protozero
            add(static_cast<V>(value));
        }
    } else {
        while (p != end) add(FromVarint<V>(protozero::decode_varint(&p, end), zigZag));
    }
}

template <class V>
std::unique_ptr<V> CreateAndRead(protozero::data_view view, int depth);

// Reads one value into target (a field, or a fresh list element or map part).
template <class V>
void ReadValue(Reader& r, V& target, std::uint8_t flags, int depth) {
    if constexpr (kIsScalar<V>) {
        target = ReadScalar<V>(r, (flags & kZigZag) != 0);
    } else if constexpr (kIsString<V> || kIsBytes<V>) {
        ExpectWire(r, WireType::length_delimited, "length-delimited");
        const auto view = r.get_view();
        const auto* bytes = reinterpret_cast<const typename V::value_type*>(view.data());
        target.assign(bytes, bytes + view.size());
    } else if constexpr (Record<V>) {
        ExpectWire(r, WireType::length_delimited, "length-delimited");
        using R = Root<V>;
        ReadRecord<R>(Reader(r.get_view()), static_cast<R&>(target), depth + 1);
    } else if constexpr (OptionalOf<V>::value) {
        if (!target.has_value()) target.emplace();
        ReadValue(r, *target, flags, depth);
    } else if constexpr (PointerOf<V>::value) {
        using T = typename PointerOf<V>::Value;
        ExpectWire(r, WireType::length_delimited, "length-delimited");
        const auto view = r.get_view();
        if constexpr (std::is_same_v<Root<T>, T> && kSubtypeCount<T> == 0 && !std::is_abstract_v<T>) {
            // No subtype to choose: fill the present object, or a fresh one made in place
            // (for a shared pointer one allocation instead of object plus control block).
            if (!target) target = PointerOf<V>::Make();
            ReadRecord<T>(Reader(view), *target, depth + 1);
        } else if (target && kSubtypeCount<Root<T>> == 0) {
            ReadRecord<Root<T>>(Reader(view), static_cast<Root<T>&>(*target), depth + 1);
        } else {
            target = PointerOf<V>::From(CreateAndRead<T>(view, depth + 1));
        }
    } else {
        static_assert(sizeof(V) == 0, "member type has no Protocol Buffers form");
    }
}

template <class C, class E>
void AddElement(C& container, E&& element) {
    if constexpr (SetLike<C>) {
        container.insert(std::forward<E>(element));
    } else {
        container.push_back(std::forward<E>(element));
    }
}

template <class C>
void ReadElement(Reader& r, C& container, std::uint8_t flags, int depth) {
    using E = typename C::value_type;
    if constexpr (kIsScalar<E>) {
        if (r.wire_type() == WireType::length_delimited) {
            ReadPacked<E>(r.get_view(), (flags & kZigZag) != 0,
                          [&](E value) { AddElement(container, std::move(value)); });
            return;
        }
    }
    E element{};
    ReadValue(r, element, flags, depth);
    AddElement(container, std::move(element));
}

template <class V>
void ReadEntryPart(Reader& r, V& target, std::uint8_t flags, int depth) {
    if constexpr (ListLike<V> || SetLike<V>) {
        ReadElement(r, target, flags, depth);
    } else {
        ReadValue(r, target, flags, depth);
    }
}

template <class M>
void ReadMapEntry(Reader& r, M& map, std::uint8_t flags, int depth) {
    ExpectWire(r, WireType::length_delimited, "length-delimited");
    Reader entry(r.get_view());
    typename M::key_type key{};
    typename M::mapped_type value{};
    while (entry.next()) {
        if (entry.tag() == 1) {
            ReadEntryPart(entry, key, flags, depth + 1);
        } else if (entry.tag() == 2) {
            ReadEntryPart(entry, value, flags, depth + 1);
        } else {
            entry.skip();
        }
    }
    if constexpr (requires { map.insert_or_assign(std::move(key), std::move(value)); }) {
        map.insert_or_assign(std::move(key), std::move(value));
    } else {
        map[std::move(key)] = std::move(value);
    }
}

template <std::size_t I, class L>
void ReadField(Reader& r, L& obj, bool& seen, int depth) {
    constexpr const auto& f = std::get<I>(kFields<L>);
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    M& target = obj.*(f.member);
    if constexpr (ListLike<M> || SetLike<M> || MapLike<M>) {
        // A replacing collection drops the constructor's content on its first element.
        if (f.Has(kReplace) && !seen) target.clear();
        seen = true;
        if constexpr (MapLike<M>) {
            ReadMapEntry(r, target, f.flags, depth);
        } else {
            ReadElement(r, target, f.flags, depth);
        }
    } else {
        ReadValue(r, target, f.flags, depth);
    }
}

template <class L>
bool ReadSubtypeField(Reader& r, L& obj, int depth) {
    using Entries = typename OwnSubtypes<L>::Entries;
    auto tryOne = [&]<class E>(E*) {
        if (r.tag() != E::number) return false;
        using S = typename E::Type;
        ExpectWire(r, WireType::length_delimited, "length-delimited");
        auto* s = dynamic_cast<S*>(&obj);
        if (s == nullptr) ThrowDecode("subtype field " + std::to_string(E::number) + " does not match the record");
        ReadRecord<S>(Reader(r.get_view()), *s, depth + 1);
        return true;
    };
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
    }
    (std::make_index_sequence<kSubtypeCount<L>>{});
}

template <class L>
void ReadRecord(Reader r, L& obj, int depth) {
    CheckRecord<L>();
    CheckDepth(depth);
    constexpr std::size_t n = kFieldCount<L>;
    std::array<bool, n + 1> seen{};
    while (r.next()) {
        if constexpr (kSubtypeCount < L >> 0) {
            if (ReadSubtypeField(r, obj, depth)) continue;
        }
        const std::uint32_t tag = r.tag();
        const bool known = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return ((tag == std::get<I>(kFields<L>).number && (ReadField<I>(r, obj, seen[I], depth), true)) || ...);
        }
        (std::make_index_sequence<n>{});
        if (!known) r.skip();  // unknown fields are skipped
    }
}

template <class L>
std::unique_ptr<L> CreateAt(protozero::data_view view, int depth);

// The object of the subtype that this level of the message names (the first subtype field
// found, in any position), or null when it names none.
template <class L>
std::unique_ptr<L> CreateNamedSubtype(protozero::data_view view, int depth) {
    if constexpr (kSubtypeCount < L >> 0) {
        using Entries = typename OwnSubtypes<L>::Entries;
        Reader r(view);
        while (r.next()) {
            std::unique_ptr<L> made;
            const bool found = [&]<std::size_t... I>(std::index_sequence<I...>) {
                auto tryOne = [&]<class E>(E*) {
                    if (r.tag() != E::number) return false;
                    ExpectWire(r, WireType::length_delimited, "length-delimited");
                    made = CreateAt<typename E::Type>(r.get_view(), depth + 1);
                    return true;
                };
                return (tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
            }
            (std::make_index_sequence<kSubtypeCount<L>>{});
            if (found) return made;
            r.skip();
        }
    }
    return nullptr;
}

// An object of class L, or of the deeper subtype that the message names.
template <class L>
std::unique_ptr<L> CreateAt(protozero::data_view view, int depth) {
    CheckDepth(depth);
    if (auto made = CreateNamedSubtype<L>(view, depth)) return made;
    if constexpr (std::is_abstract_v<L>) {
        ThrowDecode("record names none of its subtypes");
    } else {
        return std::make_unique<L>();
    }
}

// Decodes a record expected as class V: the message's subtype fields choose the class; a
// message that names no subtype gives a V (when V can be made).
template <class V>
std::unique_ptr<V> CreateAndRead(protozero::data_view view, int depth) {
    using R = Root<V>;
    CheckDepth(depth);
    std::unique_ptr<R> made = CreateNamedSubtype<R>(view, depth);
    if (!made) {
        if constexpr (std::is_abstract_v<V>) {
            ThrowDecode("record names none of its subtypes");
        } else {
            made = std::make_unique<V>();
        }
    }
    ReadRecord<R>(Reader(view), *made, depth);
    if constexpr (std::is_same_v<R, V>) {
        return made;
    } else {
        auto* typed = dynamic_cast<V*>(made.get());
        if (typed == nullptr) ThrowDecode("record holds a different subtype than expected");
        made.release();
        return std::unique_ptr<V>(typed);
    }
}

}  // namespace scrivora::platform::proto::detail
