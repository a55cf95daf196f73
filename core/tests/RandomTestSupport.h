#pragma once
// A byte source that plays back fixed bytes (zeros once they run out) and counts what
// was drawn; handed to the code under test.
#include <deque>

#include "core/StrongRandom.h"

namespace scrivora::testing {

class FixedByteSource final : public RandomByteSource {
public:
    bool Fill(std::span<std::uint8_t> out, std::string& error) override {
        if (fail) {
            error = "source broken";
            return false;
        }
        for (auto& b : out) {
            b = bytes.empty() ? 0 : bytes.front();
            if (!bytes.empty()) bytes.pop_front();
        }
        drawn += out.size();
        return true;
    }
    // Queues one little-endian 32-bit draw.
    void QueueInt(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::deque<std::uint8_t> bytes;
    std::size_t drawn = 0;
    bool fail = false;
};

}  // namespace scrivora::testing
