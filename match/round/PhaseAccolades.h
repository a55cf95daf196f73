#pragma once
// The accolade values the local player object of a mode collects in one phase: the first
// state opens the set, and each new phase sends it to every player (with the focus losses
// as the distracted value) and opens the next one. Main thread only.
#include <cstdint>
#include <memory>

#include "match/accolades/AccoladeMessages.h"

namespace scrivora {

class SyncController;

class PhaseAccolades {
public:
    using Data = AccoladeMessages::ClientAccoladeData;

    // The set of the running phase (null before the first state).
    const std::shared_ptr<Data>& Current() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }
    Data* operator->() const { return data_.get(); }
    Data& operator*() const { return *data_; }

    // Opens the first set; a set already open stays.
    void StartIfNone(std::uint32_t round, std::uint32_t turnInRound = 0);
    // The focus losses so far as the distracted value (none: nothing).
    void MarkDistracted(int focusLost);
    // Marks the focus losses and sends the open set (an empty one stays at home; nothing
    // goes out without a controller), then opens the next phase's set.
    void SendAndRenew(SyncController* sync, int focusLost, std::uint32_t round, std::uint32_t turnInRound = 0);

private:
    void Open(std::uint32_t round, std::uint32_t turnInRound);

    std::shared_ptr<Data> data_;
};

}  // namespace scrivora
