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
        return NestedSize(n, sizes, [&] { return RecordSize<R>(static_cast<const R&>(v), sizes); });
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

struct Out {
    char* p;
    const std::uint32_t* nextSize;  // walks the NestedSizes of pass 1
};

inline void PutVarint(Out& out, std::uint64_t v) { out.p += protozero::add_varint_to_buffer(out.p, v); }

inline void PutTag(Out& out, std::uint32_t n, Wire wire) {
    PutVarint(out, (std::uint64_t{n} << 3U) | static_cast<std::uint64_t>(wire));
}

inline void PutRaw(Out& out, const void* data, std::size_t size) {
    if (size != 0) std::memcpy(out.p, data, size);
    out.p += size;
}

template <class L>
void WriteRecord(Out& out, const L& obj);

template <class Body>
void WriteNested(Out& out, std::uint32_t n, Body&& body) {
    const std::size_t inner = *out.nextSize++;
    PutTag(out, n, Wire::length_delimited);
    PutVarint(out, inner);
    [[maybe_unused]] const char* start = out.p;
    body();
    assert(static_cast<std::size_t>(out.p - start) == inner);
}

template <class V>
void WriteValue(Out& out, std::uint32_t n, const V& v, std::uint8_t flags) {
    if constexpr (kIsScalar<V>) {
        constexpr Wire wire = ScalarWire<V>();
        PutTag(out, n, wire);
        if constexpr (wire == Wire::fixed32) {
            PutRaw(out, &v, 4);
        } else if constexpr (wire == Wire::fixed64) {
            const double wide = static_cast<double>(v);
            PutRaw(out, &wide, 8);
        } else {
            PutVarint(out, VarintOf(v, (flags & kZigZag) != 0));
        }
    } else if constexpr (kIsString<V> || kIsBytes<V>) {
        PutTag(out, n, Wire::length_delimited);
        PutVarint(out, v.size());
        PutRaw(out, v.data(), v.size());
    } else if constexpr (Record<V>) {
        using R = Root<V>;
        WriteNested(out, n, [&] { WriteRecord<R>(out, static_cast<const R&>(v)); });
    } else if constexpr (OptionalOf<V>::value || PointerOf<V>::value) {
        if (v) WriteValue(out, n, *v, flags);
    }
}

template <class V>
void WriteEntryPart(Out& out, std::uint32_t n, const V& v, std::uint8_t flags) {
    if constexpr (ListLike<V> || SetLike<V>) {
        for (const auto& element : v) WriteValue(out, n, element, flags);
    } else {
        WriteValue(out, n, v, flags);
    }
}

template <class F, class M>
void WriteField(Out& out, const F& f, const M& v) {
    if constexpr (kIsScalar<M> || kIsString<M> || kIsBytes<M>) {
        if (f.Has(kAlwaysWritten) || !IsZero(v)) WriteValue(out, f.number, v, f.flags);
    } else if constexpr (ListLike<M> || SetLike<M>) {
        for (const auto& element : v) WriteValue(out, f.number, element, f.flags);
    } else if constexpr (MapLike<M>) {
        for (const auto& entry : v) {
            WriteNested(out, f.number, [&] {
                WriteEntryPart(out, 1, entry.first, f.flags);
                WriteEntryPart(out, 2, entry.second, f.flags);
            });
        }
    } else {
        WriteValue(out, f.number, v, f.flags);
    }
}

template <class L>
void WriteRecord(Out& out, const L& obj) {
    if constexpr (kSubtypeCount < L >> 0) {
        // The subtype's sub-message goes before the base fields.
        ForDynamicSubtype<L>(obj, [&]<class E, class S>(E*, const S& s) {
            WriteNested(out, E::number, [&] { WriteRecord<S>(out, s); });
        });
    }
    std::apply([&](const auto&... f) { (WriteField(out, f, obj.*(f.member)), ...); }, kFields<L>);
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
    Out out{reinterpret_cast<char*>(buffer.data() + start), sizes.data()};
    WriteRecord<R>(out, obj);
    assert(out.p == reinterpret_cast<char*>(buffer.data() + buffer.size()));
}

}  // namespace scrivora::platform::proto::detail
