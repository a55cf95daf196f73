// Outside datagrams through the two ends of the encrypted transport: the server
// listener's datagram step (records, cookie check, handshake step, peer records) and the
// client connection's receive path while it waits for the server's flights. The input is
// cut into datagrams at 0xFE 0xFE markers; each goes to both ends.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "platform/netio/IoService.h"
#include "transport/MessageReader.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/dtls/DtlsConnection.h"
#include "transport/dtls/DtlsConnectionListener.h"

namespace {

using namespace scrivora;
using namespace scrivora::dtls;

struct FuzzClient final : DtlsConnection {
    using DtlsConnection::DtlsConnection;
    using DtlsConnection::ReceivePacket;
    using DtlsConnection::RestartConnection;
};

struct Ends {
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<DtlsConnectionListener> listener =
        DtlsConnectionListener::Create(1, {"127.0.0.1", 0}, nullptr, IPMode::IPv4, io, runtime);
    Ends() {
        const auto key = platform::PrivateKey::GenerateRsa(1024);
        listener->SetCertificate(*platform::X509Certificate::CreateSelfSigned(*key, "fuzz"), *key);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ends ends;  // not started: the step runs here, answers wait in the send queue
    auto client = std::make_shared<FuzzClient>(nullptr, IPEndPoint{"127.0.0.1", 9}, IPMode::IPv4, ends.runtime);
    client->RestartConnection();  // sends nothing: the socket is not open
    const IPEndPoint sender{"127.0.0.1", static_cast<std::uint16_t>(1000 + size % 7)};
    const int readersBefore = MessageReader::ReaderPool().NumberInUse();

    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        const bool cut = i == size || (i + 1 < size && data[i] == 0xFE && data[i + 1] == 0xFE);
        // A run of separators cuts once (the next datagram starts after the pair).
        if (!cut || i < start) continue;
        const std::span<const std::uint8_t> datagram(data + start, i - start);
        try {
            ends.listener->ReadCallback(MessageReader::Get(datagram), sender, ConnectionId::Create(sender, 0));
        } catch (const std::invalid_argument&) {
            // "Invalid private key" cannot happen (a key is set); anything else is a fault.
            std::abort();
        }
        std::vector<std::uint8_t> prefixed(8, 0);
        prefixed.insert(prefixed.end(), datagram.begin(), datagram.end());
        client->ReceivePacket(prefixed);
        start = i + 2;
    }
    client->Dispose();
    if (MessageReader::ReaderPool().NumberInUse() > readersBefore + 64) std::abort();
    if (ends.listener->PeerCount() > 64) ends.listener->RunStaleStep();
    return 0;
}
