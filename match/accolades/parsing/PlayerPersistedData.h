#pragma once
// What the accolade parsers keep per player during a match: the measurements merged from
// the players' per-phase reports, one record per drawing id, and the store of records in
// the order they were first created (every evaluation pass follows that order).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scrivora {

// One player's measurements of one drawing id (Sync leaves ElapsedTimeOnSubmit at 0).
struct DrawingSpecificData {
    int LineCount = 0;  // written by the drawing evaluation
    int NrOfClears = 0;
    int NrOfUndos = 0;
    int NrOfErases = 0;
    float ElapsedTimeOnFirstDraw = 0.0f;
    float ElapsedTimeOnSubmit = 0.0f;
    int MaxGravityBounces = 0;
};

// The fields every parser's record has; the modes derive their own records.
struct PlayerPersistedData {
    virtual ~PlayerPersistedData() = default;

    std::map<std::int32_t, DrawingSpecificData> DataPerDrawing;
    int NrOfShortcutsUsedTotal = 0;
    int FocusLostCounter = 0;
    float TotalMsOnLeaveScreen = 0.0f;
    std::vector<float> TimesElapsedToWordChoice;
    float MinTimeElapsedToWordChoice = 0.0f;
    std::vector<float> TimesRemainingOnSubmit;
    float SumTimeRemaining = 0.0f;

    DrawingSpecificData& ForDrawing(std::int32_t drawingId) { return DataPerDrawing[drawingId]; }
    void AddTimeElapsedToWordChoice(float seconds);
    void AddTimeRemainingOnAnySubmit(float seconds);
    int TotalLineCount() const;
};

// A player's record as the shared steps see it.
struct PlayerRecordRef {
    const std::string* id;
    PlayerPersistedData* record;
};

// A parser's records by player id, in creation order. Records and their ids stay where
// they are while others are added.
template <class TRecord>
class AccoladeRecords {
public:
    TRecord& Get(const std::string& playerId) {
        if (auto found = index_.find(playerId); found != index_.end()) return found->second->record;
        order_.push_back(std::make_unique<Entry>(Entry{playerId, {}}));
        Entry& entry = *order_.back();
        index_.emplace(playerId, &entry);
        return entry.record;
    }
    TRecord* Find(const std::string& playerId) {
        auto found = index_.find(playerId);
        return found == index_.end() ? nullptr : &found->second->record;
    }
    void Clear() {
        order_.clear();
        index_.clear();
    }
    std::size_t Size() const { return order_.size(); }
    // (id, record) in creation order; records created while iterating are not visited.
    template <class F>
    void ForEach(F&& f) {
        const std::size_t count = order_.size();
        for (std::size_t i = 0; i < count; ++i) f(order_[i]->id, order_[i]->record);
    }
    std::vector<PlayerRecordRef> Common() {
        std::vector<PlayerRecordRef> refs;
        refs.reserve(order_.size());
        for (auto& entry : order_) refs.push_back({&entry->id, &entry->record});
        return refs;
    }

private:
    struct Entry {
        std::string id;
        TRecord record;
    };
    std::vector<std::unique_ptr<Entry>> order_;
    std::unordered_map<std::string, Entry*> index_;
};

}  // namespace scrivora
