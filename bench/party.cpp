// The party-message hot paths of a match: the host builds the payload of its mode state at
// the end of every dirty frame (and at least every 2 s), every peer decodes it, and strokes
// stream one AddSingleLine each. Figures are per message; throughput counts payload bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/log/LogHandler.h"
#include "net/party/DrawingMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/ModeState.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"

namespace {

using namespace scrivora;

// A mode state shaped like a full 16-player match; its own part is a list of 200 word
// choices (the size of a Chain round's record).
class BenchModeState final : public ModeStateOf<BenchModeState, ModeState::kChainSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{243};  // a header no message uses
    static constexpr std::string_view kTypeName = "BenchModeState";
    std::vector<std::string> Words;
    bool IsValid() const override { return true; }
    bool IsWaitingForPlayerConnections() const override { return false; }
    bool IsMatchEnd() const override { return false; }
    std::string PhaseName() const override { return "Bench"; }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Words", &BenchModeState::Words));
    }
};

void Declare() {
    static const bool done = [] {
        DeclareNetPartyMessages();
        PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<BenchModeState>("BenchMessages"));
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)done;
}

BenchModeState FullState() {
    BenchModeState state;
    for (int i = 0; i < 16; ++i) {
        const std::string id = "player-id-" + std::to_string(1000 + i);
        state.PlayerIdsRegisteredAfterStart.insert(id);
        state.IncreaseScoreBy(static_cast<std::uint8_t>(i), 120 * i);
        if (i % 5 == 0) state.ReconnectingIDs.insert(id);
    }
    state.Timer = std::make_shared<SyncedTimerState>(90, 12);
    for (int i = 0; i < 200; ++i) state.Words.push_back("word number " + std::to_string(i));
    return state;
}

CommonGameModeMessages::AddSingleLine Stroke() {
    CommonGameModeMessages::AddSingleLine message;
    for (int i = 0; i < 100; ++i) message.Line.Points.emplace_back(0.01f * i, 0.5f - 0.003f * i);
    message.Line.Owner = "player-id-1000";
    message.Line.Ident = 77;
    message.DrawId = 123456;
    message.Version = 3;
    return message;
}

void BM_ModeStatePayload(benchmark::State& st) {
    Declare();
    const BenchModeState state = FullState();
    Bytes payload;
    for (auto _ : st) {
        benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(state, payload));
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * payload.size()));
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_ModeStatePayload);

void BM_ModeStateDecode(benchmark::State& st) {
    Declare();
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(FullState(), payload);
    const std::span<const std::uint8_t> body = std::span<const std::uint8_t>(payload).subspan(1);
    for (auto _ : st) {
        BenchModeState decoded;
        benchmark::DoNotOptimize(decoded.DecodeBody(body).Ok());
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * payload.size()));
}
BENCHMARK(BM_ModeStateDecode);

void BM_StrokePayload(benchmark::State& st) {
    Declare();
    const auto stroke = Stroke();
    Bytes payload;
    for (auto _ : st) {
        benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(stroke, payload));
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * payload.size()));
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_StrokePayload);

// Received stroke: header lookup, decode, handler call.
void BM_DispatchStroke(benchmark::State& st) {
    Declare();
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(Stroke(), payload);
    MessageDispatcher dispatcher;
    std::size_t points = 0;
    dispatcher.Register<CommonGameModeMessages::AddSingleLine>(
        [&](const std::shared_ptr<CommonGameModeMessages::AddSingleLine>& m, const SkiffPresence&) {
            points += m->Line.Points.size();
        });
    const SkiffPresence sender("player-id-1000", "Nick");
    for (auto _ : st) {
        dispatcher.OnDataMsgRecd(nullptr, sender, payload);
    }
    benchmark::DoNotOptimize(points);
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * payload.size()));
}
BENCHMARK(BM_DispatchStroke);

}  // namespace

BENCHMARK_MAIN();
