#pragma once
// Filters and sorters over a list of entities, and the stack a filter manager runs.
// A concrete filter carries its parameters as public fields the manager fills right
// before the call. When the parameter is neutral (an empty list, a blank text, a sentinel
// number) Filter returns the list unchanged; otherwise the kept entries in input order.
// A filter never changes the entries.
#include <functional>
#include <vector>

namespace scrivora {

template <typename T>
class EntityFilter {
public:
    virtual ~EntityFilter() = default;
    virtual std::vector<T> Filter(std::vector<T> listings) = 0;
};

template <typename T>
class EntitySorter {
public:
    virtual ~EntitySorter() = default;
    virtual std::vector<T> Sorter(std::vector<T> listings, bool isAscending) = 0;
};

// The ordered list of steps one apply runs; rebuilt on every apply from the controls.
template <typename T>
class FilterStack {
public:
    using Step = std::function<std::vector<T>(std::vector<T>)>;

    void Clear() { steps_.clear(); }
    void Add(Step step) { steps_.push_back(std::move(step)); }
    // Each result is the next step's input.
    std::vector<T> Run(std::vector<T> listings) const {
        for (const Step& step : steps_) listings = step(std::move(listings));
        return listings;
    }
    std::size_t Size() const { return steps_.size(); }

private:
    std::vector<Step> steps_;
};

}  // namespace scrivora
