// The encrypted record layer's costs: protecting and opening a 1,200-byte record in place
// (AES-128-GCM with the record's nonce and header as additional data) beside OpenSSL's
// GCM on the same sizes, and the X25519 agreement of a handshake, ours beside OpenSSL's.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/crypto/AesGcm.h"
#include "platform/crypto/X25519.h"
#include "transport/crypto/X25519.h"
#include "transport/dtls/Aes128GcmRecordProtection.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Plaintext bytes per record. Sealed buffers are 16 bytes longer for the GCM tag, 1,216 in all.
constexpr int kRecord = 1200;

// Length covers the ciphertext and its tag, 1,216 bytes. The sequence number is the one field that
// differs between calls.
scrivora::dtls::Record Header(std::uint64_t sequence) {
    scrivora::dtls::Record record;
    record.ContentType = scrivora::dtls::ContentType::ApplicationData;
    record.Epoch = 1;
    record.SequenceNumber = sequence;
    record.Length = kRecord + 16;
    return record;
}

void RecordProtection_Seal(benchmark::State& state) {
    scrivora::dtls::Aes128GcmRecordProtection protection(Bytes(48, 1), Bytes(32, 2), Bytes(32, 3));
    scrivora::ByteSpan buffer = scrivora::ByteSpan::FromBytes(Bytes(kRecord + 16, 4));
    // A view of the same buffer, so sealing overwrites its own input and each pass encrypts the
    // previous ciphertext. The content does not matter to the cost.
    const scrivora::ByteSpan plaintext = buffer.Slice(0, kRecord);
    std::uint64_t sequence = 1;
    for (auto _ : state) {
        // The number moves on with each record because GCM must not use a nonce twice under one
        // key.
        protection.EncryptClientPlaintext(buffer, plaintext, Header(sequence++));
        benchmark::DoNotOptimize(buffer.GetUnderlyingArray()->data());
    }
    state.SetBytesProcessed(state.iterations() * kRecord);
}
BENCHMARK(RecordProtection_Seal);

void RecordProtection_Open(benchmark::State& state) {
    scrivora::dtls::Aes128GcmRecordProtection protection(Bytes(48, 1), Bytes(32, 2), Bytes(32, 3));
    scrivora::ByteSpan sealed = scrivora::ByteSpan::FromBytes(Bytes(kRecord + 16, 4));
    // Sealed once, in place, under sequence 7. Opening must be given the same header, since nonce
    // and additional data come from it and any other value would fail the tag check.
    protection.EncryptClientPlaintext(sealed, sealed.Slice(0, kRecord), Header(7));
    // A separate output leaves the sealed record intact, so it can be opened again on every pass.
    scrivora::ByteSpan output = scrivora::ByteSpan::FromBytes(Bytes(kRecord));
    for (auto _ : state) {
        const bool ok = protection.DecryptCiphertextFromClient(output, sealed, Header(7));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * kRecord);
}
BENCHMARK(RecordProtection_Open);

void Gcm_OpenSsl(benchmark::State& state) {
    // 13 bytes is the size of the additional data of a DTLS 1.2 record: 8 for epoch and sequence,
    // 1 for type, 2 for version and 2 for length.
    const Bytes key(16, 7), nonce(12, 1), associated(13, 2), plaintext(kRecord, 3);
    for (auto _ : state) benchmark::DoNotOptimize(scrivora::platform::AesGcmSeal(key, nonce, associated, plaintext));
    state.SetBytesProcessed(state.iterations() * kRecord);
}
BENCHMARK(Gcm_OpenSsl);

void X25519_Ours(benchmark::State& state) {
    // The same scalar and point bytes as in X25519_OpenSsl, so both benchmarks work out the same
    // agreement; change them together.
    Bytes scalar(32, 5), point(32, 9), out(32);
    for (auto _ : state) {
        scrivora::crypto::X25519::Func(out, scalar, point);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(X25519_Ours);

void X25519_OpenSsl(benchmark::State& state) {
    scrivora::platform::X25519Key scalar{}, point{};
    scalar.fill(5);
    point.fill(9);
    for (auto _ : state) benchmark::DoNotOptimize(scrivora::platform::X25519Shared(scalar, point));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(X25519_OpenSsl);

}  // namespace
