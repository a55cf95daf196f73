#pragma once
// The screen component that owns a list screen's filters: ApplyFilters takes its source
// list, rebuilds its filter stack from the controls' current values, runs the list
// through it and shows the result. Filter controls find the nearest one above them.
#include <functional>
#include <vector>

#include "platform/runtime/Callback.h"
#include "menus/filters/EntityFilter.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class FilterManager : public platform::Component {
public:
    virtual void ApplyFilters() = 0;
};

// A manager assembled from functions: the source, the stack builder and the presenter.
// The list screens with nothing else to keep use it as it is.
template <typename T>
class ListFilterManager : public FilterManager {
public:
    // The manager's own parts, handed in by the list screen that makes it.
    Callback<std::vector<T>()> source;
    Callback<void(FilterStack<T>&)> buildStack;
    Callback<void(const std::vector<T>&)> present;

    void ApplyFilters() override {
        stack_.Clear();
        if (buildStack) buildStack(stack_);
        std::vector<T> result = stack_.Run(source ? source() : std::vector<T>{});
        ++applies_;
        if (present) present(result);
    }
    int Applies() const { return applies_; }

private:
    FilterStack<T> stack_;
    int applies_ = 0;
};

}  // namespace scrivora
