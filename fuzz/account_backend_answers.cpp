// Outside bytes as a backend answer: the first byte picks the HTTP status, the rest is the
// body. A decoded result is read as a login answer into the identity record, with every
// hook of the payload reader set, so the whole read of the combined info is exercised.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "platform/runtime/MemoryKeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    if (size == 0) return 0;
    static constexpr int kStatuses[] = {0, 200, 204, 400, 401, 403, 404, 500};
    const int status = kStatuses[data[0] % 8];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const BackendAnswer answer = DecodeBackendAnswer(status, body);
    if (answer.ok != (status >= 200 && status < 300) && answer.ok) std::abort();
    if (!answer.ok && answer.error.name.empty()) std::abort();
    if (!answer.ok) return 0;
    platform::MemoryKeyValueStore preferences;
    PlayfabData::Context context;
    context.preferences = &preferences;
    context.now = [] { return PlayfabData::TimePoint(std::chrono::seconds(1798000000)); };
    context.updateContactMail = [](const std::string&) {};
    context.refreshMailAddress = [](const std::string&) {};
    context.checkUserdataForNewGifts = [](const platform::Json&) {};
    PlayfabData record = PlayfabData::FromLoginResult(answer.result, context);
    std::chrono::system_clock::duration left{};
    (void)record.IsRateLimited(left, context.now());
    (void)record.ToString();
    return 0;
}
