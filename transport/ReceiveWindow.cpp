// Tracks which reliable ids of the peer were seen across wrap-around, pruning ids that fall 32768
// behind.
#include "transport/ReceiveWindow.h"

#include <algorithm>
#include <bit>

namespace scrivora {

void ReceiveWindow::SetMissing(std::uint16_t id, bool missing) {
    std::uint64_t& word = bits_[id >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (id & 63);
    const bool was = (word & bit) != 0;
    if (was == missing) return;
    word ^= bit;
    missingCount_ += missing ? 1 : -1;
}

void ReceiveWindow::SetRange(std::uint16_t first, int count, bool missing) {
    int id = first;
    while (count > 0) {
        if (id >= 65536) id -= 65536;
        const int bit = id & 63;
        const int take = std::min(count, 64 - bit);
        const std::uint64_t mask = (take == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << take) - 1)) << bit;
        std::uint64_t& word = bits_[id >> 6];
        const int before = std::popcount(word & mask);
        if (missing) word |= mask;
        else
            word &= ~mask;
        missingCount_ += std::popcount(word & mask) - before;
        id += take;
        count -= take;
    }
}

bool ReceiveWindow::Accept(std::uint16_t id) {
    const int ahead = static_cast<std::uint16_t>(id - last_);
    if (ahead >= 1 && ahead <= NewIdRange) {
        // Ids that fall 32768 or more behind the new newest id are pruned first; they are
        // exactly the ahead ids counted from (last_ - 32767), one per step.
        SetRange(static_cast<std::uint16_t>(last_ - (NewIdRange - 1)), ahead, false);
        SetRange(static_cast<std::uint16_t>(last_ + 1), ahead - 1, true);
        SetMissing(id, false);
        last_ = id;
        return true;
    }
    if (IsMissing(id)) {
        SetMissing(id, false);
        return true;
    }
    return false;
}

std::uint8_t ReceiveWindow::MaskFor(std::uint16_t id) const {
    std::uint8_t mask = 0;
    for (int i = 0; i < 8; ++i) {
        if (!IsMissing(static_cast<std::uint16_t>(id - (i + 1)))) mask |= static_cast<std::uint8_t>(1u << i);
    }
    return mask;
}

void ReceiveWindow::ResetTo(std::uint16_t last) {
    bits_.fill(0);
    missingCount_ = 0;
    last_ = last;
}

}  // namespace scrivora
