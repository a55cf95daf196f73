#pragma once
// Encoder half of the record codec, in two passes over the record's field lists (unrolled at
// compile time): the first computes the size of every nested message in visiting order, the
// second writes into a buffer sized exactly once, so no sub-message is ever moved.
// Both passes share the rule of which fields are written (Written*), so they always agree.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <protozero/config.hpp>
#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "platform/codec/detail/ProtoTraits.h"

namespace scrivora::platform::proto::detail {

static_assert(PROTOZERO_BYTE_ORDER == PROTOZERO_LITTLE_ENDIAN, "fixed-width values are copied as they are in memory");

using Wire = protozero::pbf_wire_type;

// ---- what is written ------------------------------------------------------------------

template <class V>
bool IsZero(const V& v) {
    if constexpr (kIsString<V> || kIsBytes<V>) {
        return v.empty();
    } else {
        return v == V{};
    }
}

template <class V>
constexpr Wire ScalarWire() {
    if constexpr (std::is_same_v<V, float>) {
        return Wire::fixed32;
    } else if constexpr (std::is_floating_point_v<V>) {
        return Wire::fixed64;
    } else {
        return Wire::varint;
    }
}

template <class V>
std::uint64_t VarintOf(V v, bool zigZag) {
    if constexpr (std::is_same_v<V, bool>) {
        return v ? 1U : 0U;
    } else if constexpr (std::is_enum_v<V>) {
        return VarintOf(static_cast<std::underlying_type_t<V>>(v), zigZag);
    } else if constexpr (std::is_signed_v<V>) {
        // Two's complement widened to 64 bits: a negative value takes ten bytes.
        return zigZag ? ZigZagEncode(static_cast<std::int64_t>(v))
                      : static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    } else {
        return static_cast<std::uint64_t>(v);
    }
}

inline std::size_t VarintSize(std::uint64_t v) { return static_cast<std::size_t>(protozero::length_of_varint(v)); }

inline std::size_t TagSize(std::uint32_t n) { return VarintSize(std::uint64_t{n} << 3U); }

// ---- pass 1: sizes ----------------------------------------------------------------------

// Sizes of the nested messages, in the order both passes visit them. 32 bits each: no
// record comes near 4 GiB, and the list stays small for drawings of 50,000 points.
using NestedSizes = std::vector<std::uint32_t>;

template <class L>
std::size_t RecordSize(const L& obj, NestedSizes& sizes);

// A record of scalars, strings and bytes only (no nested records, lists or subtypes, e.g. a
// point): working its size out again in pass 2 costs less than keeping it in NestedSizes,
// and a drawing holds tens of thousands of them. Neither pass gives it a slot.
template <class M>
constexpr bool IsPlainMember() {
    if constexpr (OptionalOf<M>::value) {
        return IsPlainMember<typename OptionalOf<M>::Value>();
    } else {
        return kIsScalar<M> || kIsString<M> || kIsBytes<M>;
    }
}

template <class L>
constexpr bool IsFlatRecord() {
    if constexpr (InHierarchy<L>()) {
        return false;
    } else {
        return std::apply(
            [](const auto&... f) {
                return (IsPlainMember<typename std::remove_cvref_t<decltype(f)>::Member>() && ... && true);
            },
            kFields<L>);
    }
}

template <class L>
inline constexpr bool kIsFlat = IsFlatRecord<L>();

// Never written to: a flat record's size asks for no slot.
inline NestedSizes gNoNestedSizes;

template <class L>
std::size_t FlatRecordSize(const L& obj) {
    static_assert(kIsFlat<L>);
    return RecordSize<L>(obj, gNoNestedSizes);
}

template <class Body>
std::size_t NestedSize(std::uint32_t n, NestedSizes& sizes, Body&& body) {
    const std::size_t slot = sizes.size();
    sizes.push_back(0);
    const std::size_t inner = body();
    if (inner > UINT32_MAX) throw std::length_error("record too large to encode");
    sizes[slot] = static_cast<std::uint32_t>(inner);
    return TagSize(n) + VarintSize(inner) + inner;
}

template <class V>
std::size_t ValueSize(std::uint32_t n, const V& v, std::uint8_t flags, NestedSizes& sizes) {
    if constexpr (kIsScalar<V>) {
        constexpr Wire wire = ScalarWire<V>();
        if constexpr (wire == Wire::fixed32) {
            return TagSize(n) + 4;
        } else if constexpr (wire == Wire::fixed64) {
            return TagSize(n) + 8;
        } else {
            return TagSize(n) + VarintSize(VarintOf(v, (flags & kZigZag) != 0));
        }
    } else if constexpr (kIsString<V> || kIsBytes<V>) {
        return TagSize(n) + VarintSize(v.size()) + v.size();
    } else if constexpr (Record<V>) {
        using R = Root<V>;
        if constexpr (kIsFlat<R>) {
            const std::size_t inner = FlatRecordSize<R>(static_cast<const R&>(v));
            return TagSize(n) + VarintSize(inner) + inner;
        } else {
            return NestedSize(n, sizes, [&] { return RecordSize<R>(static_cast<const R&>(v), sizes); });
        }
    } else if constexpr (OptionalOf<V>::value || PointerOf<V>::value) {
        return v ? ValueSize(n, *v, flags, sizes) : 0;
    } else {
        static_assert(sizeof(V) == 0, "member type has no Protocol Buffers form");
    }
}

// A map entry's key or value; a list value travels as a repeated field 2 inside the entry.
template <class V>
std::size_t EntryPartSize(std::uint32_t n, const V& v, std::uint8_t flags, NestedSizes& sizes) {
    if constexpr (ListLike<V> || SetLike<V>) {
        std::size_t total = 0;
        for (const auto& element : v) total += ValueSize(n, element, flags, sizes);
        return total;
    } else {
        return ValueSize(n, v, flags, sizes);
    }
}

template <class F, class M>
std::size_t FieldSize(const F& f, const M& v, NestedSizes& sizes) {
    if constexpr (kIsScalar<M> || kIsString<M> || kIsBytes<M>) {
        return (f.Has(kAlwaysWritten) || !IsZero(v)) ? ValueSize(f.number, v, f.flags, sizes) : 0;
    } else if constexpr (ListLike<M> || SetLike<M>) {
        std::size_t total = 0;
        for (const auto& element : v) total += ValueSize(f.number, element, f.flags, sizes);
        return total;
    } else if constexpr (MapLike<M>) {
        std::size_t total = 0;
        for (const auto& entry : v) {
            total += NestedSize(f.number, sizes, [&] {
                return EntryPartSize(1, entry.first, f.flags, sizes) + EntryPartSize(2, entry.second, f.flags, sizes);
            });
        }
        return total;
    } else {
        return ValueSize(f.number, v, f.flags, sizes);
    }
}

// Calls fn(subtypeEntry, subobject) for the first listed subtype the object is an instance of.
template <class L, class Obj, class Fn>
void ForDynamicSubtype(Obj& obj, Fn&& fn) {
    using Entries = typename OwnSubtypes<L>::Entries;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto tryOne = [&]<class E>(E* entry) {
            using S = typename E::Type;
            static_assert(std::is_base_of_v<L, S> && !std::is_same_v<L, S>, "a subtype must derive from its base");
            using Target = std::conditional_t<std::is_const_v<Obj>, const S, S>;
            auto* s = dynamic_cast<Target*>(&obj);
            if (s == nullptr) return false;
            fn(entry, *s);
            return true;
        };
        (void)(tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
    }
    (std::make_index_sequence<kSubtypeCount<L>>{});
}

template <class L>
std::size_t RecordSize(const L& obj, NestedSizes& sizes) {
    CheckRecord<L>();
    std::size_t total = 0;
    if constexpr (kSubtypeCount < L >> 0) {
        static_assert(std::has_virtual_destructor_v<L>, "a record with subtypes needs a virtual destructor");
        ForDynamicSubtype<L>(obj, [&]<class E, class S>(E*, const S& s) {
            total += NestedSize(E::number, sizes, [&] { return RecordSize<S>(s, sizes); });
        });
    }
    std::apply([&](const auto&... f) { ((total += FieldSize(f, obj.*(f.member), sizes)), ...); }, kFields<L>);
    return total;
}

// ---- pass 2: bytes ----------------------------------------------------------------------

// The write position travels by value (taken and returned) rather than through memory: a
// byte written through a char pointer may alias anything in memory, so a position kept
// there would be stored and reloaded around every byte.
// `nextSize` walks the NestedSizes of pass 1.
using SizeCursor = const std::uint32_t*;

inline char* PutVarint(char* p, std::uint64_t v) {
    while (v >= 0x80U) {
        *p++ = static_cast<char>((v & 0x7FU) | 0x80U);
        v >>= 7U;
    }
    *p++ = static_cast<char>(v);
    return p;
}

inline char* PutTag(char* p, std::uint32_t n, Wire wire) {
    return PutVarint(p, (std::uint64_t{n} << 3U) | static_cast<std::uint64_t>(wire));
}

inline char* PutRaw(char* p, const void* data, std::size_t size) {
    if (size != 0) std::memcpy(p, data, size);
    return p + size;
}

template <class L>
char* WriteRecord(char* p, SizeCursor& nextSize, const L& obj);

template <class Body>
char* WriteNested(char* p, SizeCursor& nextSize, std::uint32_t n, Body&& body) {
    const std::size_t inner = *nextSize++;
    p = PutTag(p, n, Wire::length_delimited);
    p = PutVarint(p, inner);
    [[maybe_unused]] const char* start = p;
    p = body(p);
    assert(static_cast<std::size_t>(p - start) == inner);
    return p;
}

template <class V>
char* WriteValue(char* p, SizeCursor& nextSize, std::uint32_t n, const V& v, std::uint8_t flags) {
    if constexpr (kIsScalar<V>) {
        constexpr Wire wire = ScalarWire<V>();
        p = PutTag(p, n, wire);
        if constexpr (wire == Wire::fixed32) {
            return PutRaw(p, &v, 4);
        } else if constexpr (wire == Wire::fixed64) {
            const double wide = static_cast<double>(v);
            return PutRaw(p, &wide, 8);
        } else {
            return PutVarint(p, VarintOf(v, (flags & kZigZag) != 0));
        }
    } else if constexpr (kIsString<V> || kIsBytes<V>) {
        p = PutTag(p, n, Wire::length_delimited);
        p = PutVarint(p, v.size());
        return PutRaw(p, v.data(), v.size());
    } else if constexpr (Record<V>) {
        using R = Root<V>;
        const R& record = static_cast<const R&>(v);
        if constexpr (kIsFlat<R>) {
            p = PutTag(p, n, Wire::length_delimited);
            p = PutVarint(p, FlatRecordSize<R>(record));
            return WriteRecord<R>(p, nextSize, record);
        } else {
            return WriteNested(p, nextSize, n, [&](char* q) { return WriteRecord<R>(q, nextSize, record); });
        }
    } else if constexpr (OptionalOf<V>::value || PointerOf<V>::value) {
        return v ? WriteValue(p, nextSize, n, *v, flags) : p;
    } else {
        return p;
    }
}

template <class V>
char* WriteEntryPart(char* p, SizeCursor& nextSize, std::uint32_t n, const V& v, std::uint8_t flags) {
    if constexpr (ListLike<V> || SetLike<V>) {
        for (const auto& element : v) p = WriteValue(p, nextSize, n, element, flags);
        return p;
    } else {
        return WriteValue(p, nextSize, n, v, flags);
    }
}

template <class F, class M>
char* WriteField(char* p, SizeCursor& nextSize, const F& f, const M& v) {
    if constexpr (kIsScalar<M> || kIsString<M> || kIsBytes<M>) {
        return (f.Has(kAlwaysWritten) || !IsZero(v)) ? WriteValue(p, nextSize, f.number, v, f.flags) : p;
    } else if constexpr (ListLike<M> || SetLike<M>) {
        for (const auto& element : v) p = WriteValue(p, nextSize, f.number, element, f.flags);
        return p;
    } else if constexpr (MapLike<M>) {
        for (const auto& entry : v) {
            p = WriteNested(p, nextSize, f.number, [&](char* q) {
                q = WriteEntryPart(q, nextSize, 1, entry.first, f.flags);
                return WriteEntryPart(q, nextSize, 2, entry.second, f.flags);
            });
        }
        return p;
    } else {
        return WriteValue(p, nextSize, f.number, v, f.flags);
    }
}

template <class L>
char* WriteRecord(char* p, SizeCursor& nextSize, const L& obj) {
    if constexpr (kSubtypeCount < L >> 0) {
        // The subtype's sub-message goes before the base fields.
        ForDynamicSubtype<L>(obj, [&]<class E, class S>(E*, const S& s) {
            p = WriteNested(p, nextSize, E::number, [&](char* q) { return WriteRecord<S>(q, nextSize, s); });
        });
    }
    std::apply([&](const auto&... f) { ((p = WriteField(p, nextSize, f, obj.*(f.member))), ...); }, kFields<L>);
    return p;
}

// Appends the encoding of a root record to `buffer`.
template <class R>
void AppendRecord(const R& obj, Bytes& buffer) {
    // Reused per thread so that large records do not pay for growing it every time.
    thread_local NestedSizes sizes;
    sizes.clear();
    const std::size_t total = RecordSize<R>(obj, sizes);
    const std::size_t start = buffer.size();
    buffer.resize(start + total);
    SizeCursor nextSize = sizes.data();
    [[maybe_unused]] const char* end = WriteRecord<R>(reinterpret_cast<char*>(buffer.data() + start), nextSize, obj);
    assert(end == reinterpret_cast<char*>(buffer.data() + buffer.size()));
}

}  // namespace scrivora::platform::proto::detail
