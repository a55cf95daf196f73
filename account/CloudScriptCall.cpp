// Runs one cloud-script call and turns every way it can fail (backend error, missing or malformed
// result) into a logged warning and no result.
#include "account/CloudScriptCall.h"

#include "account/BackendClient.h"
#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Replaces the first occurrence of each mark, code before message, so a "{0}" inside the message
// stays as it is. The default format with code "2 ConnectionError" and message "timeout" gives
// "Cloud script failed: [2 ConnectionError] timeout". A format lacking a mark just omits that
// value.
std::string Format(std::string text, const std::string& code, const std::string& message) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", code}, {"{1}", message}})
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

void RunCloudScript(BackendClient& backend, const std::string& functionName,
                    const std::optional<platform::Json>& parameter, bool generatePlayStreamEvent, CloudScriptDone done,
                    const std::string& errorFormat) {
    platform::Json request = platform::Json::object();
    request["FunctionName"] = functionName;
    // With no parameter the key is left out altogether, which differs from sending a JSON null.
    if (parameter) request["FunctionParameter"] = *parameter;
    request["GeneratePlayStreamEvent"] = generatePlayStreamEvent;
    // The answer comes later, so both callbacks hold their own copies of done, and the failure one
    // also copies errorFormat, whose default argument is a temporary. Just one of them runs, so
    // done is called once.
    backend.Call(
        "ExecuteCloudScript", std::move(request),
        [done](const platform::Json& answer) {
            const auto result = answer.is_object() ? answer.find("FunctionResult") : answer.end();
            // A script that failed on the backend can still arrive as a successful call, with no
            // function result but an "Error" part, which is logged alone if present.
            if (result == answer.end() || result->is_null()) {
                const auto error = answer.is_object() ? answer.find("Error") : answer.end();
                if (error != answer.end() && !error->is_null())
                    LogHelper::Warn("API failed:\n" + platform::DumpJson(*error));
                else
                    LogHelper::Warn("Complete response:\n" + platform::DumpJson(answer));
                if (done) done(std::nullopt);
                return;
            }
            if (done) done(*result);
        },
        [done, errorFormat](const BackendError& error) {
            LogHelper::Warn(Format(errorFormat, std::to_string(error.code) + " " + error.name, error.message));
            if (done) done(std::nullopt);
        });
}

}  // namespace scrivora
