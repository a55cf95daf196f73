// AES-128-GCM sealing of a 1,200-byte record (the size of a full datagram's payload) and
// X25519 key agreement: ours (GHASH bit by bit with masks, the ladder on 10 limbs) beside
// OpenSSL's (hardware carry-less multiply and its own field code).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/crypto/AesGcm.h"
#include "platform/crypto/X25519.h"
#include "transport/crypto/Aes128Gcm.h"
#include "transport/crypto/X25519.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kRecord = 1200;

void Gcm_Ours(benchmark::State& state) {
    scrivora::crypto::Aes128Gcm gcm(Bytes(16, 7));
    const Bytes nonce(12, 1), associated(13, 2);
    Bytes buffer(kRecord + 16, 3);
    for (auto _ : state) {
        gcm.Seal(buffer, nonce, std::span(buffer).first(kRecord), associated);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecord));
}
BENCHMARK(Gcm_Ours);

void Gcm_OpenSsl(benchmark::State& state) {
    const Bytes key(16, 7), nonce(12, 1), associated(13, 2), plaintext(kRecord, 3);
    for (auto _ : state) benchmark::DoNotOptimize(scrivora::platform::AesGcmSeal(key, nonce, associated, plaintext));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecord));
}
BENCHMARK(Gcm_OpenSsl);

void X25519_Ours(benchmark::State& state) {
    Bytes scalar(32, 5), point(32, 9), out(32);
    for (auto _ : state) {
        scrivora::crypto::X25519::Func(out, scalar, point);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(X25519_Ours);

void X25519_OpenSsl(benchmark::State& state) {
    scrivora::platform::X25519Key scalar{}, point{};
    scalar.fill(5);
    point.fill(9);
    for (auto _ : state) benchmark::DoNotOptimize(scrivora::platform::X25519Shared(scalar, point));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(X25519_OpenSsl);

}  // namespace
