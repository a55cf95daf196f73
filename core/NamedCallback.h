#pragma once
// A callback with the name it was registered under, so lists of callbacks can be logged:
// C++ has no reflection to name a callback's type and method. An unnamed one reads "?"
// for both.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

template <typename Signature>
struct NamedCallback {
    Callback<Signature> callback;
    std::string typeName;    // the type that declares the target; empty: unknown
    std::string methodName;  // the target's name; empty: unknown

    std::string TypeText() const { return typeName.empty() ? "?" : typeName; }
    std::string MethodText() const { return methodName.empty() ? "?" : methodName; }
};

// One entry per callback: its type's name.
template <typename Signature>
std::vector<std::string> Names(const std::optional<std::vector<NamedCallback<Signature>>>& delegates) {
    std::vector<std::string> names;
    if (!delegates) return names;
    for (const auto& d : *delegates) names.push_back(d.TypeText());
    return names;
}

// "Type.Method" per callback joined with `joiner`; "<none>" for an absent list.
template <typename Signature>
std::string NamesJoined(const std::optional<std::vector<NamedCallback<Signature>>>& delegates,
                        const std::string& joiner) {
    if (!delegates) return "<none>";
    std::string text;
    for (std::size_t i = 0; i < delegates->size(); ++i) {
        if (i > 0) text += joiner;
        text += (*delegates)[i].TypeText() + "." + (*delegates)[i].MethodText();
    }
    return text;
}

}  // namespace scrivora
