#pragma once
// The receiver's window over record sequence numbers of the current epoch: bit i of the
// mask stands for NextExpectedSequence - 1 - i.
//
// In protected epochs (1 and later) the newest record's own bit is set too, so no record
// is ever accepted twice. Epoch 0 keeps the historical rule that leaves it clear: epoch 0
// is unprotected anyway, and a server repeats its HelloVerifyRequest with record sequence
// 1 every time, which a client must be able to take again.
#include <cstdint>

namespace scrivora::dtls {

struct AntiReplayWindow {
    enum class Verdict { Accept, TooOld, Duplicate };

    std::uint64_t NextExpectedSequence = 1;
    std::uint64_t PreviousSequenceWindowBitmask = 0;

    // Before the record is opened; the window changes only in Mark.
    Verdict Check(std::uint64_t sequence) const {
        if (sequence >= NextExpectedSequence) return Verdict::Accept;
        const std::uint64_t index = NextExpectedSequence - 1 - sequence;
        if (index >= 64) return Verdict::TooOld;
        return (PreviousSequenceWindowBitmask >> index) & 1 ? Verdict::Duplicate : Verdict::Accept;
    }

    // After the record was opened and authenticated.
    void Mark(std::uint64_t sequence, std::uint16_t epoch) {
        if (sequence < NextExpectedSequence) {
            PreviousSequenceWindowBitmask |= std::uint64_t{1} << (NextExpectedSequence - 1 - sequence);
            return;
        }
        const std::uint64_t shift = sequence + 1 - NextExpectedSequence;
        PreviousSequenceWindowBitmask = shift >= 64 ? 0 : PreviousSequenceWindowBitmask << shift;
        NextExpectedSequence = sequence + 1;
        if (epoch != 0) PreviousSequenceWindowBitmask |= 1;
    }

    // A new epoch: the peer's first record (sequence 0 or 1) is accepted.
    void Restart() {
        NextExpectedSequence = 1;
        PreviousSequenceWindowBitmask = 0;
    }
};

}  // namespace scrivora::dtls
