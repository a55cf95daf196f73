#pragma once
// A small ring of integer samples and their truncated mean (pen-pressure smoothing).
#include <cstddef>
#include <vector>

namespace scrivora {

class SmoothedValue {
public:
    // `smoothValue` samples are kept; at least 1 (a smaller capacity is raised to 1).
    explicit SmoothedValue(int smoothValue);

    void AddValue(int value);
    bool HasValue() const { return consider > 0; }
    // Mean of the held samples, truncated toward zero; 0 when none is held.
    int SmoothValue() const;
    // Mean leaving out the oldest sample and the drop - 1 newest ones (see the .cpp).
    int SmoothValue(int drop) const;

    // x modulo m in 0 .. m - 1 for positive m.
    static int mod(int x, int m) {
        const int r = x % m;
        return r < 0 ? r + m : r;
    }

    int Capacity() const { return static_cast<int>(values.size()); }

private:
    std::vector<int> values;
    int idx = 0;       // next slot to write
    int consider = 0;  // samples held
};

}  // namespace scrivora
