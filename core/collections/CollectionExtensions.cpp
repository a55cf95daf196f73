// Flattens nested float lists without recursion, walking an explicit stack of frames.
#include "core/collections/CollectionExtensions.h"

#include <utility>

namespace scrivora::Flattener {

std::vector<float> Flatten(const NestedFloats& data) {
    std::vector<float> result;
    if (const float* single = std::get_if<float>(&data.value)) {
        result.push_back(*single);
        return result;
    }
    using Items = std::vector<NestedFloats>;
    // Each frame: an array and the position of its next element.
    std::vector<std::pair<const Items*, std::size_t>> stack;
    stack.emplace_back(&std::get<Items>(data.value), 0);
    while (!stack.empty()) {
        auto& [items, next] = stack.back();
        if (next == items->size()) {
            stack.pop_back();
            continue;
        }
        const NestedFloats& element = (*items)[next++];
        if (const auto* inner = std::get_if<Items>(&element.value)) {
            stack.emplace_back(inner, 0);
        } else {
            result.push_back(std::get<float>(element.value));
        }
    }
    return result;
}

}  // namespace scrivora::Flattener
