#pragma once
// The one convention for config structs (the typed tunables a class is built with):
//
//     std::string Validate() const;  // empty when usable, else what is wrong, naming the field
//
// and the code that takes a config checks it there, once, with RequireValid: a bad config
// is refused with std::invalid_argument, since configs are written by the calling code and
// a bad one is the caller's mistake (nothing is built half-configured, and nothing falls
// back to defaults silently). A factory that already reports failure as a value returns the
// Validate text that way instead. Values read from outside (a command line, a settings
// file) are checked with Validate by the code that reads them, which tells the user.
#include <stdexcept>
#include <string>
#include <string_view>

namespace scrivora::platform {

// Returns `config` when it is valid; else throws std::invalid_argument("<name>: <problem>").
template <typename Config>
const Config& RequireValid(const Config& config, std::string_view name) {
    if (std::string problem = config.Validate(); !problem.empty()) {
        throw std::invalid_argument(std::string(name) + ": " + problem);
    }
    return config;
}

}  // namespace scrivora::platform
