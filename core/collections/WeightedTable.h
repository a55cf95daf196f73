#pragma once
// Options with float weights and a random pick in proportion to them (the relay choice
// within a region). The draw uses ordinary random numbers: the pick is local and never
// compared between peers. Not thread-safe.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

namespace detail {
// A float uniformly in [0, 1), from a generator seeded once per process.
float UniformUnitFloat();
}  // namespace detail

template <typename T>
class WeightedTable {
public:
    // A draw in [0, 1); tests inject fixed draws.
    using UnitDraw = Callback<float()>;

    WeightedTable() : draw_(detail::UniformUnitFloat) {}
    explicit WeightedTable(UnitDraw draw) : draw_(std::move(draw)) {}

    std::size_t Count() const { return options_.size(); }
    float SumOfWeights() const { return sumOfWeights_; }

    void Add(T option, float weight) {
        options_.push_back(std::move(option));
        weights_.push_back(weight);
        sumOfWeights_ += weight;
    }

    // Removes the first equal option; a missing option is a caller's error.
    void Remove(const T& option) {
        const auto it = std::find(options_.begin(), options_.end(), option);
        if (it == options_.end()) throw std::out_of_range("WeightedTable::Remove: option not in the table");
        const auto k = it - options_.begin();
        sumOfWeights_ -= weights_[static_cast<std::size_t>(k)];
        options_.erase(it);
        weights_.erase(weights_.begin() + k);
    }

    // A single option is returned without a draw. Otherwise a draw in [0, sum) walks the
    // weights; should float drift end the walk without a hit, the last option with a
    // positive weight is taken. nullopt ("none") for an empty table or one with no
    // positive weight.
    std::optional<T> Select() const {
        if (options_.size() == 1) return options_.front();
        const auto index = SelectIdx();
        if (index >= options_.size()) return std::nullopt;
        return options_[index];
    }

    // The index the weighted walk picks, with the same fallback; Count() when there is
    // nothing to pick.
    std::size_t SelectIdx() const {
        std::size_t lastPositive = options_.size();
        for (std::size_t k = 0; k < weights_.size(); ++k)
            if (weights_[k] > 0.0f) lastPositive = k;
        if (lastPositive == options_.size() || !(sumOfWeights_ > 0.0f)) return options_.size();
        float r = draw_() * sumOfWeights_;
        for (std::size_t k = 0; k < weights_.size(); ++k) {
            if (r < weights_[k]) return k;
            r -= weights_[k];
        }
        return lastPositive;
    }

private:
    std::vector<T> options_;
    std::vector<float> weights_;
    float sumOfWeights_ = 0.0f;
    UnitDraw draw_;
};

}  // namespace scrivora
