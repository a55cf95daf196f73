#pragma once
// The game backend stand-in's answer forms and checks, shared by its route groups (the
// backend's own routes and the economy's): a result {"code":200,"status":"OK","data":…}, a
// failure with its error code and name, the JSON body and the session ticket check.
#include <optional>
#include <string>

#include "platform/codec/JsonText.h"
#include "tools/services/BackendStore.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace scrivora {

struct BackendFailure {
    int status;
    int code;
    const char* name;
    std::string message;
};

void ReplyBackendData(httplib::Response& response, platform::Json data);
void ReplyBackendFailure(httplib::Response& response, const BackendFailure& failure);
// The request's JSON object body, or a 400 answer and nothing.
std::optional<platform::Json> BackendBody(const httplib::Request& request, httplib::Response& response);
// The account of the request's session ticket, or a 401/403 answer and nothing.
std::optional<BackendAccount> AuthoriseBackendCall(const httplib::Request& request, httplib::Response& response,
                                                   BackendStore& store);

}  // namespace scrivora
