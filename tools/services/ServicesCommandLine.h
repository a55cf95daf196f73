#pragma once
// The services executable's command line: "--port N" (0: any), "--db PATH", "--help".
// The secrets come from the environment: SCRIVORA_TRACKER_CREDENTIAL (Base64 of
// "account:token") and SCRIVORA_TRANSLATE_KEY.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/services/ServicesConfig.h"

namespace scrivora {

struct ServicesCommandLine {
    ServicesConfig config;
    bool help = false;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// On failure returns none and sets error.
std::optional<ServicesCommandLine> ParseServicesCommandLine(const std::vector<std::string>& args,
                                                            const EnvironmentLookup& environment, std::string& error);
std::string ServicesUsage();

}  // namespace scrivora
