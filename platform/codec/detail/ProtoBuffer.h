#pragma once
// Lets protozero write straight into a Bytes (std::vector<std::uint8_t>) buffer.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include <protozero/buffer_tmpl.hpp>

namespace protozero {

template <>
struct buffer_customization<std::vector<std::uint8_t>> {
    using Buffer = std::vector<std::uint8_t>;

    static std::size_t size(const Buffer* buffer) noexcept { return buffer->size(); }

    static void append(Buffer* buffer, const char* data, std::size_t count) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + count);
    }

    static void append_zeros(Buffer* buffer, std::size_t count) { buffer->insert(buffer->end(), count, 0); }

    static void resize(Buffer* buffer, std::size_t size) { buffer->resize(size); }

    static void reserve_additional(Buffer* buffer, std::size_t size) { buffer->reserve(buffer->size() + size); }

    static void erase_range(Buffer* buffer, std::size_t from, std::size_t to) {
        buffer->erase(std::next(buffer->begin(), static_cast<std::ptrdiff_t>(from)),
                      std::next(buffer->begin(), static_cast<std::ptrdiff_t>(to)));
    }

    static char* at_pos(Buffer* buffer, std::size_t pos) { return reinterpret_cast<char*>(buffer->data() + pos); }

    static void push_back(Buffer* buffer, char ch) { buffer->push_back(static_cast<std::uint8_t>(ch)); }
};

}  // namespace protozero
