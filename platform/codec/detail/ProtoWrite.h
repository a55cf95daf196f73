#pragma once
// Encoder half of the record codec: walks a record's field list at compile time and writes
// each field through protozero.
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include <protozero/basic_pbf_writer.hpp>

#include "platform/codec/detail/ProtoBuffer.h"
#include "platform/codec/detail/ProtoTraits.h"

namespace scrivora::platform::proto::detail {

using Writer = protozero::basic_pbf_writer<Bytes>;

template <class L>
void WriteRecord(Writer& w, Bytes& buf, const L& obj);

template <class V>
bool IsZero(const V& v) {
    if constexpr (kIsString<V> || kIsBytes<V>) {
        return v.empty();
    } else {
        return v == V{};
    }
}

template <class V>
void WriteScalar(Writer& w, std::uint32_t n, V v, bool zigZag) {
    if constexpr (std::is_same_v<V, bool>) {
        w.add_bool(n, v);
    } else if constexpr (std::is_enum_v<V>) {
        WriteScalar(w, n, static_cast<std::underlying_type_t<V>>(v), zigZag);
    } else if constexpr (std::is_same_v<V, float>) {
        w.add_float(n, v);
    } else if constexpr (std::is_floating_point_v<V>) {
        w.add_double(n, static_cast<double>(v));
    } else if constexpr (std::is_signed_v<V>) {
        if (zigZag) {
            w.add_uint64(n, ZigZagEncode(static_cast<std::int64_t>(v)));
        } else {
            // Two's complement widened to 64 bits: a negative value takes ten bytes.
            w.add_int64(n, static_cast<std::int64_t>(v));
        }
    } else {
        w.add_uint64(n, static_cast<std::uint64_t>(v));
    }
}

// Writes a length-delimited sub-message. protozero drops a sub-message that ends up empty,
// but an empty nested record still has to travel (it may name a subtype, or be non-null).
template <class Body>
void WriteNested(Writer& w, Bytes& buf, std::uint32_t n, Body&& body) {
    const std::size_t before = buf.size();
    {
        Writer sub(w, n);
        body(sub);
    }
    if (buf.size() == before) {
        w.add_bytes(n, "", 0);
    }
}

// Writes one value unconditionally (list elements, map keys and values, set fields).
template <class V>
void WriteValue(Writer& w, Bytes& buf, std::uint32_t n, const V& v, std::uint8_t flags) {
    if constexpr (kIsScalar<V>) {
        WriteScalar(w, n, v, (flags & kZigZag) != 0);
    } else if constexpr (kIsString<V>) {
        w.add_string(n, v.data(), v.size());
    } else if constexpr (kIsBytes<V>) {
        w.add_bytes(n, reinterpret_cast<const char*>(v.data()), v.size());
    } else if constexpr (Record<V>) {
        using R = Root<V>;
        WriteNested(w, buf, n, [&](Writer& sub) { WriteRecord<R>(sub, buf, static_cast<const R&>(v)); });
    } else if constexpr (OptionalOf<V>::value) {
        if (v.has_value()) WriteValue(w, buf, n, *v, flags);
    } else if constexpr (PointerOf<V>::value) {
        if (v) WriteValue(w, buf, n, *v, flags);
    } else {
        static_assert(sizeof(V) == 0, "member type has no Protocol Buffers form");
    }
}

template <class F, class M>
void WriteField(Writer& w, Bytes& buf, const F& f, const M& v) {
    if constexpr (kIsScalar<M> || kIsString<M> || kIsBytes<M>) {
        if (f.Has(kAlwaysWritten) || !IsZero(v)) WriteValue(w, buf, f.number, v, f.flags);
    } else if constexpr (ListLike<M> || SetLike<M>) {
        for (const auto& element : v) WriteValue(w, buf, f.number, element, f.flags);
    } else if constexpr (MapLike<M>) {
        for (const auto& entry : v) {
            WriteNested(w, buf, f.number, [&](Writer& sub) {
                WriteValue(sub, buf, 1, entry.first, f.flags);
                WriteValue(sub, buf, 2, entry.second, f.flags);
            });
        }
    } else {
        WriteValue(w, buf, f.number, v, f.flags);
    }
}

// Writes the sub-message of the first listed subtype that the object is an instance of.
template <class L, std::size_t... I>
void WriteSubtype(Writer& w, Bytes& buf, const L& obj, std::index_sequence<I...>) {
    using Entries = typename OwnSubtypes<L>::Entries;
    auto tryOne = [&]<class E>(E*) {
        using S = typename E::Type;
        static_assert(std::is_base_of_v<L, S> && !std::is_same_v<L, S>, "a subtype must derive from its base");
        const auto* s = dynamic_cast<const S*>(&obj);
        if (s == nullptr) return false;
        WriteNested(w, buf, E::number, [&](Writer& sub) { WriteRecord<S>(sub, buf, *s); });
        return true;
    };
    (void)(tryOne(static_cast<std::tuple_element_t<I, Entries>*>(nullptr)) || ...);
}

template <class L>
void WriteRecord(Writer& w, Bytes& buf, const L& obj) {
    CheckRecord<L>();
    if constexpr (kSubtypeCount<L> > 0) {
        static_assert(std::has_virtual_destructor_v<L>, "a record with subtypes needs a virtual destructor");
        WriteSubtype(w, buf, obj, std::make_index_sequence<kSubtypeCount<L>>{});
    }
    std::apply([&](const auto&... f) { (WriteField(w, buf, f, obj.*(f.member)), ...); }, kFields<L>);
}

}  // namespace scrivora::platform::proto::detail
