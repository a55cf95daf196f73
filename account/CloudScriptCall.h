#pragma once
// One backend cloud-script call ("ExecuteCloudScript" with "FunctionName", the optional
// "FunctionParameter" and "GeneratePlayStreamEvent"), reduced to what the callers need: the
// function result, or none after a logged warning (a backend error, an answer without a
// result). Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/codec/JsonText.h"

namespace scrivora {

class BackendClient;

using CloudScriptDone = std::function<void(const std::optional<platform::Json>& functionResult)>;

// `errorFormat` words the warning for a backend error: "{0}" the code, "{1}" the message.
void RunCloudScript(BackendClient& backend, const std::string& functionName,
                    const std::optional<platform::Json>& parameter, bool generatePlayStreamEvent, CloudScriptDone done,
                    const std::string& errorFormat = "Cloud script failed: [{0}] {1}");

}  // namespace scrivora
