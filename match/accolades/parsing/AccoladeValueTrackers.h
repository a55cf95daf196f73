#pragma once
// The best-value trackers of the accolade evaluation: a maximum and a minimum with a
// bound that counts, a 0.001 tie tolerance and the set of holders. A value that is not
// strictly better but within the tolerance joins the holders and becomes the tracked value,
// so 5.0 then 5.0004 leaves only the second holder, while 5.0004 then 5.0 keeps both.
#include <cmath>
#include <set>
#include <string>

namespace scrivora {

inline constexpr double kAccoladeTieTolerance = 0.001;

class MaxValueTracker {
public:
    MaxValueTracker(double startValue, double minValue) : Value(startValue), MinValue(minValue) {}

    void SaveIfLarger(double value, const std::string& playerId) {
        if (value < MinValue) return;
        if (PlayerIds.empty() || value > Value) {
            PlayerIds = {playerId};
            Value = value;
        } else if (std::abs(value - Value) < kAccoladeTieTolerance) {
            PlayerIds.insert(playerId);
            Value = value;
        }
    }
    auto begin() const { return PlayerIds.begin(); }
    auto end() const { return PlayerIds.end(); }

    double Value;
    std::set<std::string> PlayerIds;
    double MinValue;
};

class MinValueTracker {
public:
    MinValueTracker(double startValue, double maxValue, bool ignoreZeroValues)
        : Value(startValue), MaxValue(maxValue), IgnoreZeroValues(ignoreZeroValues) {}

    void SaveIfSmaller(double value, const std::string& playerId) {
        if (IgnoreZeroValues && value == 0.0) return;
        if (value > MaxValue) return;
        if (PlayerIds.empty() || value < Value) {
            PlayerIds = {playerId};
            Value = value;
        } else if (std::abs(value - Value) < kAccoladeTieTolerance) {
            PlayerIds.insert(playerId);
            Value = value;
        }
    }
    auto begin() const { return PlayerIds.begin(); }
    auto end() const { return PlayerIds.end(); }

    double Value;
    std::set<std::string> PlayerIds;
    double MaxValue;
    bool IgnoreZeroValues;
};

}  // namespace scrivora
