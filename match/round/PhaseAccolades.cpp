// The local player's accolade set of one phase: opened, marked, sent and renewed alike in
// every mode.
#include "match/round/PhaseAccolades.h"

#include "match/MatchRecordSends.h"

namespace scrivora {

void PhaseAccolades::StartIfNone(std::uint32_t round, std::uint32_t turnInRound) {
    if (!data_) Open(round, turnInRound);
}

void PhaseAccolades::MarkDistracted(int focusLost) {
    if (data_ && focusLost > 0) data_->Ints.insert_or_assign(AccoladeEnum::Misc_Distracted, focusLost);
}

void PhaseAccolades::SendAndRenew(SyncController* sync, int focusLost, std::uint32_t round, std::uint32_t turnInRound) {
    if (data_) {
        MarkDistracted(focusLost);
        if (sync != nullptr) DistributeClientAccoladeData(*sync, data_);
    }
    Open(round, turnInRound);
}

void PhaseAccolades::Open(std::uint32_t round, std::uint32_t turnInRound) {
    data_ = std::make_shared<Data>();
    data_->MajorRound = round;
    data_->TurnInRound = turnInRound;
}

}  // namespace scrivora
