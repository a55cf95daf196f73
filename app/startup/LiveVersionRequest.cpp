/*
 * Builds the gate's version request over HTTP; sending picks an address and the reply settles
 * whether later calls stay on it, through state both share.
 */
#include "app/startup/LiveVersionRequest.h"

#include <chrono>

#include "platform/web/HttpClient.h"
#include "platform/web/HttpRequest.h"

namespace scrivora {

VersionCheckServices LiveVersionOverHttp(platform::HttpClient& http, std::vector<std::string> addresses) {
    struct Rotation {
        std::vector<std::string> addresses;
        std::size_t next = 0;
        bool succeeded = false;
    };
    // Shared ownership keeps the rotation alive after this function returns, for copies of the
    // request and replies still pending.
    auto rotation = std::make_shared<Rotation>();
    rotation->addresses = std::move(addresses);
    VersionCheckServices services;
    services.lobbyAddressCount = int(rotation->addresses.size());
    // Without addresses getVersion stays unset and the count is 0, which also keeps the modulo
    // below from dividing by zero.
    if (rotation->addresses.empty()) return services;
    services.getVersion = [&http, rotation](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
        const std::size_t index = rotation->next % rotation->addresses.size();
        // With two addresses, failing calls use 0, 1, then 2 % 2 = 0.
        if (!rotation->succeeded) rotation->next = index + 1;
        auto request = platform::HttpRequest::Get(rotation->addresses[index] + "/liveVersion/" + std::string(endpoint));
        request.timeout = std::chrono::milliseconds(4000);
        http.Send(std::move(request),
                  [rotation, index, done = std::move(done)](const platform::HttpResponse& response) {
                      if (response.statusCode != 200) {
                          done(std::nullopt);
                          return;
                      }
                      if (!rotation->succeeded) {
                          rotation->succeeded = true;
                          // Sending already moved next on, so the index that answered is put back.
                          rotation->next = index;
                      }
                      done(response.body);
                  });
    };
    return services;
}

}  // namespace scrivora
