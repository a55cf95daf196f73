// Arbitrary datagrams into a connection's receive path: packets of every kind, fragments
// and disconnects. Nothing may crash, and nothing may grow without bound. The input is
// cut into datagrams at 0xFE 0xFE markers, so one run can open fragments and complete them.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/sim/InMemoryConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scrivora;
    auto runtime = sim::SimulatedRuntime::Create();
    std::size_t sentBytes = 0;
    auto connection = sim::InMemoryConnection::Create(
        nullptr, runtime, [&sentBytes](std::vector<std::uint8_t> datagram) { sentBytes += datagram.size(); });
    connection->StartAsServer();
    connection->DataReceived.Subscribe([](const DataReceivedEventArgs& args) {
        // Walk what arrived the way the relay client does.
        try {
            while (args.Message->BytesRemaining() > 0) {
                MessageReader sub = args.Message->ParseNextMessageSharedBuffer();
                if (sub.BytesRemaining() > 0) sub.ReadPackedUInt32();
            }
        } catch (const std::exception&) {}
        args.Message->Recycle();
    });
    const int readersBefore = MessageReader::ReaderPool().NumberInUse();
    const int writersBefore = MessageWriter::WriterPool().NumberInUse();

    const std::span<const std::uint8_t> input(data, size);
    std::size_t start = 0;
    int datagrams = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        const bool end = i == input.size();
        if (!end && !(input[i] == 0xFE && i + 1 < input.size() && input[i + 1] == 0xFE)) continue;
        std::vector<std::uint8_t> datagram(8, 0x11);
        datagram.insert(datagram.end(), input.begin() + start, input.begin() + i);
        connection->Receive(datagram);
        ++datagrams;
        runtime->AdvanceBy(37);
        start = i + 2;
        ++i;
    }
    // Partial messages are bounded and the pools get back what they lent.
    if (connection->FragmentReceiver.InProgressCount() > FragmentReceiverConfig{}.MaxPartialMessages) std::abort();
    if (sentBytes > static_cast<std::size_t>(datagrams + 64) * 64 * 10) std::abort();  // bounded answers
    connection->Dispose();
    if (MessageReader::ReaderPool().NumberInUse() != readersBefore) std::abort();
    if (MessageWriter::WriterPool().NumberInUse() != writersBefore) std::abort();
    return 0;
}
