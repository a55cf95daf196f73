#pragma once
// Base addresses of the makers' services and pages. They are deployment settings, with
// the scheme included, never literals in the code that calls them: the start-up path
// installs them (from the command line, a file or the preference store); an empty
// address means "not configured" and the feature reports that instead of calling out.
// Credentials of outside services are not here: they are settings of their own.
#include <string>

namespace scrivora {

struct ServiceEndpoints {
    std::string IMAGE_ARCHIVE_BASE_URL;
    std::string WORDLIST_HUB_ADDRESS;
    std::string BR_SERVER_ADDRESS;
    std::string PROFILE_SERVER_ADDRESS;
    std::string TRUST_SERVER_ADDRESS;
    std::string CODE_REDEMPTION_BASE_URL;
    std::string JIRA_SERVER_ADDRESS;  // the issue endpoint, ending in "/rest/api/2/issue/"
    std::string TOS_LINK;             // ending in "/terms-of-use/"
    std::string PP_LINK;              // ending in "/privacy-policy/"

    // Every service on one local base address (the local services of tools/).
    static ServiceEndpoints AllAt(const std::string& baseUrl);
};

}  // namespace scrivora
