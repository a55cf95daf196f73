#pragma once
// Reading the streaming services' settings (endpoints, client ids) from the environment.
#include <functional>
#include <string>

namespace scrivora::streaming_settings {

using Lookup = std::function<const char*(const char*)>;

// `into` keeps its default when the variable is absent or empty.
inline void Read(const Lookup& get, const char* name, std::string& into) {
    const char* value = get ? get(name) : nullptr;
    if (value != nullptr && *value != '\0') into = value;
}

inline std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace scrivora::streaming_settings
