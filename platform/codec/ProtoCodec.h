#pragma once
// The Protocol Buffers codec of every record: one generic encoder and decoder driven by the
// field list each record declares (see ProtoFields.h for how to declare one).
//
//   Bytes body = proto::Encode(line);                       // a fresh buffer
//   proto::EncodeAppend(message, payload);                  // behind a header byte
//
//   LineInformation line;                                   // constructor values first
//   if (auto result = proto::DecodeInto(bytes, line); !result) {
//       LogHelper::Error("Failed to parse message: " + result.Error());
//   }
//
//   std::unique_ptr<DrawingContainer> drawing;              // subtype chosen by the message
//   auto result = proto::DecodeNew(bytes, drawing);
//
// Decoding never throws and never crashes on hostile input: truncated or malformed bytes,
// wrong wire types, records nested too deeply and missing subtypes all come back as an
// error text. On failure DecodeInto may have filled part of the record, so decode into a
// fresh object; DecodeNew leaves its output untouched.
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "platform/codec/ProtoFields.h"
#include "platform/codec/detail/ProtoRead.h"
#include "platform/codec/detail/ProtoWrite.h"

namespace scrivora::platform::proto {

namespace detail {
DecodeResult FailureFrom(const std::exception& e);
inline protozero::data_view View(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace detail

// Appends the record's encoding behind what `out` already holds.
template <Record T>
void EncodeAppend(const T& record, Bytes& out) {
    using R = detail::Root<T>;
    detail::AppendRecord<R>(static_cast<const R&>(record), out);
}

// Appends field `number` as a length-delimited field holding `inner` (bytes encoded
// elsewhere, e.g. a nested record or a subtype body).
void AppendLengthDelimited(Bytes& out, std::uint32_t number, std::span<const std::uint8_t> inner);

template <Record T>
Bytes Encode(const T& record) {
    Bytes out;
    EncodeAppend(record, out);
    return out;
}

// Decodes into an object made by the caller (usually freshly constructed): fields missing
// from the input keep their current values; lists append unless marked Replace.
template <Record T>
DecodeResult DecodeInto(std::span<const std::uint8_t> bytes, T& record) {
    using R = detail::Root<T>;
    try {
        detail::ReadRecord<R>(detail::Reader(detail::View(bytes)), static_cast<R&>(record), 0);
        return {};
    } catch (const std::exception& e) {
        return detail::FailureFrom(e);
    }
}

// Decodes a record whose class the message decides (the subtype fields); `out` is set only
// on success.
template <Record T>
DecodeResult DecodeNew(std::span<const std::uint8_t> bytes, std::unique_ptr<T>& out) {
    try {
        out = detail::CreateAndRead<T>(detail::View(bytes), 0);
        return {};
    } catch (const std::exception& e) {
        return detail::FailureFrom(e);
    }
}

}  // namespace scrivora::platform::proto
