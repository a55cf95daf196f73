// Derives every service base address from one base, for the local services.
#include "core/ServiceEndpoints.h"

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

}  // namespace scrivora
