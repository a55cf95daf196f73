#pragma once
// The match routers' log upload partner (ILogUpload) over one client's LoggingClient: a
// peer's request to upload the logs is recorded with the peer as its requester. The match
// framework hands this to its router in MatchRouterPartners::logUpload. Main thread only.
#include "app/reports/LoggingClient.h"
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class LogUploadPartner final : public ILogUpload {
public:
    explicit LogUploadPartner(LoggingClient& logs) : logs_(logs) {}
    void MarkShouldSendLogs(const LogUploadRequest& request) override {
        logs_.MarkShouldSendLogs(request.reason, &request.requestedBy);
    }

private:
    LoggingClient& logs_;
};

}  // namespace scrivora
