// Installs and serves the service base addresses, all derivable from one base for the local
// services.
#include "core/ServiceEndpoints.h"

#include "core/ClientServices.h"

namespace scrivora {

ServiceEndpoints ServiceEndpoints::AllAt(const std::string& baseUrl) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    ServiceEndpoints e;
    e.IMAGE_ARCHIVE_BASE_URL = base;
    e.WORDLIST_HUB_ADDRESS = base;
    e.BR_SERVER_ADDRESS = base;
    e.PROFILE_SERVER_ADDRESS = base;
    e.TRUST_SERVER_ADDRESS = base;
    e.CODE_REDEMPTION_BASE_URL = base;
    e.JIRA_SERVER_ADDRESS = base + "/rest/api/2/issue/";
    e.TOS_LINK = base + "/terms-of-use/";
    e.PP_LINK = base + "/privacy-policy/";
    return e;
}

ServiceEndpoints ServiceEndpoints::Current() {
    ClientServices& client = ClientServices::Current();
    std::lock_guard lock(client.mutex);
    return client.endpoints;
}

void ServiceEndpoints::Install(ServiceEndpoints endpoints) {
    ClientServices& client = ClientServices::Current();
    std::lock_guard lock(client.mutex);
    client.endpoints = std::move(endpoints);
}

}  // namespace scrivora
