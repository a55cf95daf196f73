// Builds a party message's payload, refusing it at the size limit with a warning that names the
// message's type and size.
#include "net/party/PartyPayload.h"

#include <utility>

#include "core/log/LogHelper.h"

namespace scrivora {

bool PartyPayload::TryGetMsgAsBytes(const PartyMessage& message, Bytes& payload) {
    Bytes stream;
    stream.push_back(message.Header());
    message.ToBytes(stream);
    payload = std::move(stream);
    if (payload.size() < MaxMessageSize) return true;

    LogHelper::Warn("Failed to send message of type " + std::string(message.TypeName()) + ": Max size is " +
                    std::to_string(MaxMessageSize) + " but message is of size " + std::to_string(payload.size()) +
                    ".\n" + LogHelper::GetStacktrace(false));
    return false;
}

}  // namespace scrivora
