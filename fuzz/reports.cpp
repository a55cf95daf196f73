// Replies of the issue tracker and the translation service are outside input. Besides
// crashes it checks that an accepted issue id and key hold only the characters that may go
// into an attachment path and a file name, and that a reply never removes the source text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/reports/DeepLBridge.h"
#include "app/reports/JiraTypes.h"
#include "core/log/LogHandler.h"

namespace {

using namespace scrivora;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool OnlyOf(std::string_view text, std::string_view alphabet) {
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)silenced;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto created = JiraCreateIssueResponse::Parse(text)) {
        Require(!created->id.empty() && OnlyOf(created->id, "0123456789"));
        Require(OnlyOf(created->key, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"));
    }
    if (const auto reply = DeepLResponse::Parse(text)) {
        const std::string source = "Bonjour";
        const std::string result = DeepLBridge::ApplyReply(source, *reply);
        Require(result.compare(0, source.size(), source) == 0);
        (void)reply->ToString();
    }
    return 0;
}
