#pragma once
// Which reliable ids of the peer have been seen. An id is new when it is 1 to 32768 ahead
// of the newest id accepted; the ids it skips become missing. An older id is accepted
// only while it is missing, and is then removed from the missing set. Missing ids more
// than 32767 behind the newest are pruned: they could never be told apart from new ids
// again, and keeping them would let a packet be delivered twice once the ids wrap.
// Not thread-safe: the connection holds its window lock around every call.
#include <array>
#include <cstdint>

namespace scrivora {

class ReceiveWindow {
public:
    static constexpr int NewIdRange = 32768;

    // Returns true when the packet with this id is to be delivered.
    bool Accept(std::uint16_t id);
    // Acknowledgement mask for id: bit i set when id - (i + 1) is not missing.
    std::uint8_t MaskFor(std::uint16_t id) const;
    bool IsMissing(std::uint16_t id) const { return (bits_[id >> 6] >> (id & 63)) & 1u; }
    int MissingCount() const { return missingCount_; }
    std::uint16_t Last() const { return last_; }
    // For tests of the wrap: start as though id had been the newest accepted.
    void ResetTo(std::uint16_t last);

private:
    void SetMissing(std::uint16_t id, bool missing);
    // Sets or clears count ids from first on (wrapping), a word at a time.
    void SetRange(std::uint16_t first, int count, bool missing);
    std::array<std::uint64_t, 65536 / 64> bits_{};
    int missingCount_ = 0;
    std::uint16_t last_ = 65535;  // so that the peer's first id 0 is new
};

}  // namespace scrivora
