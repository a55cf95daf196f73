// Uploads finished drawings with their word, language and mode to the image archive as one Protocol
// Buffers POST.
#include "drawing/archive/ArchiveImage.h"

#include <utility>

#include "core/log/LogHelper.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

void ArchiveImage::SendImage(const std::string& word, std::vector<LineInformation> drawing, ArchiveGameMode mode) {
    platform::Component* runner = TimedStepHost ? TimedStepHost.Get() : this;
    if (!allowDataCollection_.Value()) return;
    const std::string base = BaseUrl();
    if (base.empty() || !Http) {
        LogHelper::Warn("The image archive is not configured; the drawing is not archived");
        return;
    }
    DrawInformation record;
    record.Word = word;
    record.Drawing = std::move(drawing);
    record.Language = Language();
    record.GameMode = static_cast<std::uint8_t>(mode);
    ++started_;
    runner->StartStep(Upload(*Http, base + UPLOAD_PATH, std::move(record)));
}

platform::TimedStep ArchiveImage::Upload(platform::HttpClient& http, std::string url, DrawInformation record) {
    const std::vector<std::uint8_t> bytes = record.ToProto();
    // The service reads the Protocol Buffers body whatever the label; it expects this one.
    platform::HttpRequest request =
        platform::HttpRequest::Post(std::move(url), std::string(bytes.begin(), bytes.end()), "application/json");
    const platform::HttpResponse response = co_await platform::AwaitWebRequest(http, std::move(request));
    if (!response.Succeeded()) {
        LogHelper::LogFailedRequest("Unable to archive image",
                                    FailedRequestInfo{response.statusCode, platform::ToString(response.result),
                                                      response.error, response.body, response.detail});
    }
}

}  // namespace scrivora
