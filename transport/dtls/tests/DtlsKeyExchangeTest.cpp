// The handshake's cryptography: the PRF and its labels, the key block, the record
// protection's nonce and additional-data rules (cross-checked against OpenSSL's GCM), and
// the signed X25519 key exchange.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "platform/crypto/AesGcm.h"
#include "transport/crypto/SpanCryptoExtensions.h"
#include "transport/dtls/Aes128GcmRecordProtection.h"
#include "transport/dtls/Prf.h"
#include "transport/dtls/X25519EcdheRsaSha256.h"
#include "transport/dtls/tests/DtlsTestSupport.h"

namespace scrivora::dtls {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::SpanOf;

// Checks the handshake's cryptography from the PRF upwards, partly against fixed vectors and
// partly by rebuilding the expected bytes independently. ProtectionFixture derives the key block
// itself and compares the record protection's output with direct AES-GCM calls. The key exchange
// tests run a client and a server object against each other, using seeded random sources so that
// the keys repeat from run to run. Tampered, truncated and mismatched inputs are expected to
// return false, and a private key that is not RSA is expected to throw.
TEST(DtlsPrf, PublishedSha256VectorAndTheLabels) {
    // The TLS 1.2 PRF test vector for SHA-256 ("test label", 100 bytes).
    const Bytes secret = Hex("9b63232436de25e783fae7d5b7c17e88");
    const Bytes seed = Hex("a0ba9f936cda311827a6f796ffd5198c");
    const Bytes expected =
        Hex("e3f229ba727be17b8d122620557cd453c2aab21d07c3d495329b52d4e61edb5a6b301791e90d35c9c9a46b4e14baf9af0fa022f707"
            "7def17"
            "abfd3797c0564bab4fbc91666e9def9b97fce34f796789baa48082d122ee42c5a72e5a5110fff70187347b66");
    ByteSpan out = ByteSpan::FromBytes(Bytes(100));
    PrfSha256::ExpandSecret(out, SpanOf(secret), "test label", SpanOf(seed));
    EXPECT_EQ(out.ToArray(), expected);
    // A shorter output is the prefix of a longer one.
    ByteSpan shorter = ByteSpan::FromBytes(Bytes(33));
    // 33 bytes need one full block and a single byte of the second, so this covers the cut inside
    // a block.
    PrfSha256::ExpandSecret(shorter, SpanOf(secret), "test label", SpanOf(seed));
    EXPECT_EQ(shorter.ToArray(), Bytes(expected.begin(), expected.begin() + 33));

    EXPECT_EQ(PrfLabel::MASTER_SECRET, PrfLabel::LabelToBytes("master secert"));
    EXPECT_EQ(PrfLabel::KEY_EXPANSION, PrfLabel::LabelToBytes("key expansion"));
    EXPECT_EQ(PrfLabel::CLIENT_FINISHED, PrfLabel::LabelToBytes("client finished"));
    EXPECT_EQ(PrfLabel::SERVER_FINISHED, PrfLabel::LabelToBytes("server finished"));
    // The stored label has 13 characters and no terminating zero; a terminator would make it 14
    // and change the derived secret.
    EXPECT_EQ(PrfLabel::MASTER_SECRET.size(), 13u);
}

// Holds fixed secrets, the key block computed from them by hand, and a protection object built
// from the same inputs. The members depend on their declaration order: the key block's initialiser
// reads the master secret and both randoms, so these must stay declared above it.
struct ProtectionFixture : ::testing::Test {
    Bytes master = Bytes(48, 0x42), serverRandom = Bytes(32, 0x53), clientRandom = Bytes(32, 0x43);
    Bytes keyBlock = [this] {
        // Key expansion seeds with the server's random first and the client's second; swapping
        // them would give other keys.
        Bytes seed = serverRandom;
        seed.insert(seed.end(), clientRandom.begin(), clientRandom.end());
        // Two 16-byte keys and two 4-byte IVs add up to 40 bytes.
        Bytes block(40);
        PrfSha256::ExpandSecret(block, master, PrfLabel::KEY_EXPANSION, seed);
        return block;
    }();
    std::unique_ptr<IRecordProtection> protection = RecordProtectionFactory::Create(
        CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256, master, serverRandom, clientRandom);

    static Record Header(std::uint64_t sequence, int plaintext) {
        Record record;
        record.ContentType = ContentType::ApplicationData;
        record.Epoch = 1;
        record.SequenceNumber = sequence;
        // A received header states the protected length, which is the plaintext plus the 16-byte
        // tag: 40 bytes of plaintext give 56.
        record.Length = static_cast<std::uint16_t>(plaintext + 16);
        return record;
    }
    // Builds the 12-byte GCM nonce from the 4-byte IV, two bytes of epoch and six bytes of
    // sequence number, high bytes first. Epoch 1 with sequence 5 ends in 00 01 00 00 00 00 00 05.
    static Bytes Nonce(const Bytes& iv, const Record& record) {
        Bytes nonce(iv.begin(), iv.end());
        for (int i = 1; i >= 0; --i) nonce.push_back(std::uint8_t(record.Epoch >> (8 * i)));
        for (int i = 5; i >= 0; --i) nonce.push_back(std::uint8_t(record.SequenceNumber >> (8 * i)));
        return nonce;
    }
    // The authenticated header carries the plaintext length rather than the protected one. The
    // record is taken by value, so replacing its length here does not disturb the caller's header.
    static Bytes AssociatedData(Record record, int plaintext) {
        record.Length = static_cast<std::uint16_t>(plaintext);
        ByteSpan header = ByteSpan::FromBytes(Bytes(13));
        record.Encode(header);
        return header.ToArray();
    }
    // Returns ciphertext and tag together, 16 bytes more than the plaintext, encrypted with the
    // key of the chosen side.
    Bytes Seal(const Bytes& plaintext, const Record& record, bool server) {
        ByteSpan out = ByteSpan::FromBytes(Bytes(plaintext.size() + 16));
        if (server) protection->EncryptServerPlaintext(out, SpanOf(plaintext), record);
        else
            protection->EncryptClientPlaintext(out, SpanOf(plaintext), record);
        return out.ToArray();
    }
};

TEST_F(ProtectionFixture, KeyBlockOrderNonceAndAssociatedDataMatchOpenSsl) {
    ASSERT_NE(protection, nullptr);
    const Bytes plaintext = Hex("0a0b0c0d0e0f10111213");
    // The sequence number has five different non-zero bytes, so a wrong byte order in the nonce or
    // the header would change the result.
    const Record record = Header(0x0102030405, static_cast<int>(plaintext.size()));
    // Order within the block: client key at 0 to 15, server key at 16 to 31, client IV at 32 to
    // 35, server IV at 36 to 39.
    const Bytes clientKey(keyBlock.begin(), keyBlock.begin() + 16),
        serverKey(keyBlock.begin() + 16, keyBlock.begin() + 32);
    const Bytes clientIv(keyBlock.begin() + 32, keyBlock.begin() + 36), serverIv(keyBlock.begin() + 36, keyBlock.end());
    const auto aad = AssociatedData(record, static_cast<int>(plaintext.size()));
    EXPECT_EQ(Seal(plaintext, record, false),
              *platform::AesGcmSeal(clientKey, Nonce(clientIv, record), aad, plaintext));
    EXPECT_EQ(Seal(plaintext, record, true), *platform::AesGcmSeal(serverKey, Nonce(serverIv, record), aad, plaintext));
    EXPECT_EQ(protection->GetEncryptedSize(10), 26);
    // The size is a plain subtraction of the tag, 10 - 16 = -6, so a negative result marks a
    // payload too short to hold a tag.
    EXPECT_EQ(protection->GetDecryptedSize(10), -6);
}

TEST_F(ProtectionFixture, SequenceAndHeaderAreBoundAndAFailedOpenWritesNothing) {
    const Bytes plaintext(40, 0x77);
    // The two records differ only in their sequence number, so different output shows that the
    // number enters the encryption.
    const Bytes at5 = Seal(plaintext, Header(5, 40), false), at6 = Seal(plaintext, Header(6, 40), false);
    EXPECT_NE(at5, at6);

    ByteSpan out = ByteSpan::FromBytes(Bytes(40, 0xee));
    EXPECT_TRUE(protection->DecryptCiphertextFromClient(out, SpanOf(at5), Header(5, 40)));
    EXPECT_EQ(out.ToArray(), plaintext);
    // The client's record does not open as the server's.
    EXPECT_FALSE(protection->DecryptCiphertextFromServer(out, SpanOf(at5), Header(5, 40)));

    const Bytes untouched(40, 0xee);
    // The first three changes alter the header while the payload stays intact; the last alters the
    // payload under the right header. All four must fail authentication.
    for (int change = 0; change < 4; ++change) {
        Record header = Header(5, 40);
        Bytes payload = at5;
        if (change == 0) header.SequenceNumber = 6;
        if (change == 1) header.Epoch = 2;
        if (change == 2) header.ContentType = ContentType::Handshake;
        if (change == 3) payload.back() ^= 1;  // a tag bit
        // The target starts as a known pattern, so plaintext written before the tag check fails
        // would show up in the comparison.
        ByteSpan target = ByteSpan::FromBytes(untouched);
        EXPECT_FALSE(protection->DecryptCiphertextFromClient(target, SpanOf(payload), header)) << change;
        EXPECT_EQ(target.ToArray(), untouched) << change;
    }
}

TEST_F(ProtectionFixture, InPlaceAndEmptyRecords) {
    ByteSpan buffer = ByteSpan::FromBytes(Bytes(30 + 16, 0x31));
    const Bytes original = buffer.Slice(0, 30).ToArray();
    // Input and output begin at the same address here, the arrangement AppendRecord uses when it
    // builds a record.
    protection->EncryptServerPlaintext(buffer, buffer.Slice(0, 30), Header(9, 30));
    EXPECT_NE(buffer.Slice(0, 30).ToArray(), original);
    ASSERT_TRUE(protection->DecryptCiphertextFromServer(buffer, buffer, Header(9, 30)));
    EXPECT_EQ(buffer.Slice(0, 30).ToArray(), original);

    const Bytes empty = Seal({}, Header(3, 0), true);
    // With no plaintext the record consists of the 16-byte tag alone, and it still has to
    // authenticate.
    ASSERT_EQ(empty.size(), 16u);
    ByteSpan nothing;
    EXPECT_TRUE(protection->DecryptCiphertextFromServer(nothing, SpanOf(empty), Header(3, 0)));
    // 15 bytes cannot hold a tag, so the payload is refused even though no plaintext is expected.
    EXPECT_FALSE(protection->DecryptCiphertextFromServer(nothing, SpanOf(Bytes(15)), Header(3, 0)));
}

TEST(DtlsRecordProtection, NullSuiteAndNullProtection) {
    const Bytes secret(48), random(32);
    // The null suite yields no protection object from the factory; the pass-through used below is
    // a separate shared instance.
    EXPECT_EQ(RecordProtectionFactory::Create(CipherSuite::TLS_NULL_WITH_NULL_NULL, secret, random, random), nullptr);
    auto& none = NullRecordProtection::Instance;
    EXPECT_EQ(none.GetEncryptedSize(7), 7);
    EXPECT_EQ(none.GetDecryptedSize(7), 7);
    const Bytes data = Hex("010203");
    ByteSpan out = ByteSpan::FromBytes(Bytes(3));
    none.EncryptClientPlaintext(out, SpanOf(data), Record{});
    EXPECT_EQ(out.ToArray(), data);
    ByteSpan back = ByteSpan::FromBytes(Bytes(3));
    EXPECT_TRUE(none.DecryptCiphertextFromServer(back, out, Record{}));
    EXPECT_EQ(back.ToArray(), data);
}

// Returns a repeatable byte source for tests. The generator sits behind a shared pointer, so
// copies of the returned function continue one sequence instead of restarting it.
crypto::RandomSource Seeded(unsigned seed) {
    auto rng = std::make_shared<std::mt19937>(seed);
    return [rng](std::span<std::uint8_t> out) {
        for (auto& b : out) b = std::uint8_t((*rng)());
        return true;
    };
}

TEST(DtlsKeyExchange, ServerKeyExchangeOf2048BitKeyAndBothSidesAgree) {
    const auto& identity = testing::TestIdentity();
    // Different seeds give the two sides different private keys, so equal secrets at the end must
    // come from the agreement itself.
    X25519EcdheRsaSha256 server(Seeded(1)), client(Seeded(2));
    const int size = server.CalculateServerMessageSize(identity.key);
    // (2048 + 7) / 8 = 256 bytes of signature, plus 40 bytes in front of it.
    ASSERT_EQ(size, 296);
    ByteSpan message = ByteSpan::FromBytes(Bytes(static_cast<std::size_t>(size)));
    server.EncodeServerKeyExchangeMessage(message, identity.key);
    // 03 is the named-curve type, 001d is x25519, and 20 is the key length of 32 in hexadecimal.
    EXPECT_EQ(message.Slice(0, 4).ToArray(), Hex("03001d20"));
    // 04 and 01 name SHA-256 and RSA; 0100 is the signature length of 256.
    EXPECT_EQ(message.Slice(36, 4).ToArray(), Hex("04010100"));

    ByteSpan clientSecret = ByteSpan::FromBytes(Bytes(32));
    const auto publicKey = identity.certificate.GetPublicKey();
    ASSERT_TRUE(client.VerifyServerMessageAndGenerateSharedKey(clientSecret, message, publicKey));

    ByteSpan clientMessage = ByteSpan::FromBytes(Bytes(X25519EcdheRsaSha256::ClientMessageSize));
    client.EncodeClientKeyExchangeMessage(clientMessage);
    EXPECT_EQ(clientMessage[0], 32);
    ByteSpan serverSecret = ByteSpan::FromBytes(Bytes(32));
    ASSERT_TRUE(server.VerifyClientMessageAndGenerateSharedKey(serverSecret, clientMessage));
    // Each side combined its own private key with the other's public point, and both must arrive
    // at the same 32 bytes.
    EXPECT_EQ(serverSecret.ToArray(), clientSecret.ToArray());

    // Wrong sizes: 295 and 297 bytes, a 31-byte output.
    Bytes body = message.ToArray();
    Bytes shortBody(body.begin(), body.end() - 1), longBody = body;
    longBody.push_back(0);
    EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(clientSecret, SpanOf(shortBody), publicKey));
    EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(clientSecret, SpanOf(longBody), publicKey));
    ByteSpan smallOutput = ByteSpan::FromBytes(Bytes(31));
    EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(smallOutput, message, publicKey));
}

TEST(DtlsKeyExchange, EverySignedByteAndTheSignatureCount) {
    const auto& identity = testing::TestIdentity();
    X25519EcdheRsaSha256 server(Seeded(3)), client(Seeded(4));
    ByteSpan message = ByteSpan::FromBytes(Bytes(296));
    server.EncodeServerKeyExchangeMessage(message, identity.key);
    const Bytes body = message.ToArray();
    ByteSpan secret = ByteSpan::FromBytes(Bytes(32));
    const auto publicKey = identity.certificate.GetPublicKey();
    // The positions sample each part of the message: 0 to 3 the curve parameters, 4 to 35 the
    // public point, 36 to 39 the algorithms and signature length, 40 to 295 the signature.
    for (int i : {0, 1, 2, 3, 4, 20, 35, 36, 37, 38, 39, 40, 200, 295}) {
        Bytes changed = body;
        changed[static_cast<std::size_t>(i)] ^= 0x01;
        EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(secret, SpanOf(changed), publicKey)) << i;
    }
    // The signature does not cover the hellos' randoms: the same message verifies for any
    // client, whatever randoms its hellos carried.
    X25519EcdheRsaSha256 otherClient(Seeded(5));
    EXPECT_TRUE(otherClient.VerifyServerMessageAndGenerateSharedKey(secret, message, publicKey));

    // A key of another certificate, and keys that are not RSA.
    const auto other = platform::PrivateKey::GenerateRsa(2048);
    EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(secret, message, other->GetPublicKey()));
    const auto edwards = platform::PrivateKey::GenerateEd25519();
    EXPECT_FALSE(client.VerifyServerMessageAndGenerateSharedKey(secret, message, edwards->GetPublicKey()));
    // Caught by hand because the message text is checked too: it must name both the problem and
    // the argument.
    try {
        server.EncodeServerKeyExchangeMessage(message, *edwards);
        ADD_FAILURE() << "a key that is not RSA was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid private key"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("privateKey"), std::string::npos);
    }
    EXPECT_THROW(server.CalculateServerMessageSize(*edwards), std::invalid_argument);
    // A 4096-bit key takes 512 signature bytes plus 40.
    EXPECT_EQ(X25519EcdheRsaSha256::CalculateServerMessageSize(4096), 552);
}

TEST(DtlsKeyExchange, ClientKeyExchangeRefusesLowOrderPointsAndBadShapes) {
    X25519EcdheRsaSha256 server(Seeded(6));
    ByteSpan secret = ByteSpan::FromBytes(Bytes(32));
    Bytes zeroPoint(33, 0);
    // The length byte is valid, so the refusal has to come from the point and not from the shape
    // check.
    zeroPoint[0] = 32;
    EXPECT_FALSE(server.VerifyClientMessageAndGenerateSharedKey(secret, SpanOf(zeroPoint)));
    Bytes one = zeroPoint;
    one[1] = 1;  // u = 1 is of low order as well
    EXPECT_FALSE(server.VerifyClientMessageAndGenerateSharedKey(secret, SpanOf(one)));
    // An ordinary point is accepted first, so the two refusals after it can be put down to the
    // single thing changed in each: the length byte or the total size.
    Bytes valid(33, 9);
    valid[0] = 32;
    EXPECT_TRUE(server.VerifyClientMessageAndGenerateSharedKey(secret, SpanOf(valid)));
    Bytes wrongLengthByte = valid;
    wrongLengthByte[0] = 31;
    EXPECT_FALSE(server.VerifyClientMessageAndGenerateSharedKey(secret, SpanOf(wrongLengthByte)));
    EXPECT_FALSE(server.VerifyClientMessageAndGenerateSharedKey(secret, SpanOf(Bytes(valid.begin(), valid.end() - 1))));
}

}  // namespace
}  // namespace scrivora::dtls
