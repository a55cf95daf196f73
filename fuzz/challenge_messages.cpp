// Arbitrary packets into the client's handling of a test server's challenge messages, and
// arbitrary bytes into the handshake decoder. The first byte picks which. Handling must
// never crash or throw; every challenge that decodes has an answer of the same length.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/log/LogHandler.h"
#include "net/challenge/ChallengeConnectionHandler.h"
#include "net/challenge/ChallengeRecords.h"
#include "transport/MessageReader.h"

namespace {

using namespace scrivora;

class Silent final : public LogHandler {
public:
    void LogFormat(LogLevel, std::string_view) override {}
    void LogException(const std::exception&, std::string_view) override {}
};

void CheckAnswers(std::span<const std::uint8_t> packet) {
    PooledReader reader(MessageReader::Get(packet));
    try {
        while (reader->BytesRemaining() > 0) {
            MessageReader message = reader->ParseNextMessageSharedBuffer();
            ChallengeMessages::ChallengeMsg challenge;
            challenge.ReadFrom(message);
            if (challenge.CreateResponseVal().size() != challenge.ChallengeVal.size()) std::abort();
        }
    } catch (const std::exception&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = [] {
        EngineLog::SetHandler(std::make_shared<Silent>());
        return true;
    }();
    (void)silenced;
    if (size < 1) return 0;
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        PooledReader reader(MessageReader::Get(payload));
        try {
            ChallengerHandshakeMsg handshake;
            handshake.ReadFrom(*reader);
        } catch (const std::exception&) {}
        return 0;
    }
    CheckAnswers(payload);
    std::shared_ptr<ChallengeConnectionHandler> handler;
    if (!ChallengeConnectionHandler::TryGetInstance({"127.0.0.1", {27000, 27000}}, {}, handler)) std::abort();
    DataReceivedEventArgs args;
    args.Message = MessageReader::Get(payload);
    args.SendOption = SendOption::Reliable;
    handler->HandleMessage(args);  // takes the reader and recycles it
    return 0;
}
