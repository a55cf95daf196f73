// The crypto primitives against published test vectors (FIPS 180-2, RFC 4231, RFC 2202,
// the published GCM test vectors, RFC 7748), plus tampering and bad sizes.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/AesGcm.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "platform/crypto/X25519.h"

namespace scrivora::platform {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// Turns each pair of digits into one byte, so "0b10" gives 11 and 16. A last digit without a
// partner is dropped, and std::stoi throws when a pair does not start with a hex digit.
ByteVec Hex(std::string_view hex) {
    ByteVec out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Writes the high half of each byte first, so 0x5a gives "5a". The digits are lowercase, and the
// expected texts must be too.
template <class C>
std::string ToHex(const C& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

ByteVec Text(std::string_view text) { return ByteVec(text.begin(), text.end()); }

TEST(Sha256, OneShotAndIncrementalMatchTheStandard) {
    EXPECT_EQ(ToHex(Sha256::Hash("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha256::Hash("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    Sha256 running;
    running.Update("ab");
    // The copy is taken after "ab" and before "c", so it has to carry a half-finished hash.
    Sha256 snapshot = running;  // a transcript hash can be read mid-way
    running.Update("c");
    EXPECT_EQ(ToHex(running.Final()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The original has already been finished here; the copy still reaches the digest of "abc" only
    // if the two share no state.
    snapshot.Update("c");
    EXPECT_EQ(snapshot.Final(), Sha256::Hash("abc"));
    EXPECT_EQ(running.Final(), Sha256::Hash(""));  // Final starts over
}

TEST(Hmac, Rfc4231AndRfc2202Vectors) {
    // Twenty bytes of 0x0b, the key of the first case in both RFCs, so it serves SHA-256 and SHA-1
    // alike.
    const ByteVec key(20, 0x0b);
    EXPECT_EQ(ToHex(HmacSha256(key, Text("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(ToHex(HmacSha256(Text("Jefe"), Text("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(Hmac(HmacHash::Sha1, key, Text("Hi There"))), "b617318655057264e28bc0b6fb378c8ef146be00");
    // Default spans hold a null pointer and no bytes. They must give the same result as empty
    // vectors, both as key and as data.
    EXPECT_EQ(HmacSha256({}, {}), HmacSha256(ByteVec{}, ByteVec{}));
}

TEST(AesGcm, GcmSpecificationVectorsAndTampering) {
    const ByteVec key = Hex("feffe9928665731c6d6a8f9467308308");
    const ByteVec nonce = Hex("cafebabefacedbaddecaf888");
    // 60 bytes, so the last block is a partial one of 12 bytes.
    const ByteVec plain =
        Hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa"
            "0de657ba637b39");
    const ByteVec aad = Hex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
    auto sealed = AesGcmSeal(key, nonce, aad, plain);
    ASSERT_TRUE(sealed);
    // The sealed form is the 60 bytes of ciphertext followed by the 16-byte tag, 76 in all; the
    // last text line is the tag.
    EXPECT_EQ(ToHex(*sealed),
              "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84aa051ba30b39"
              "6a0aac973d58e091"
              "5bc94fbc3221a5db94fae95ae7121a47");
    EXPECT_EQ(AesGcmOpen(key, nonce, aad, *sealed), plain);

    // Empty plaintext, 128-bit zero key: the first published test vector.
    auto tagOnly = AesGcmSeal(ByteVec(16, 0), ByteVec(12, 0), {}, {});
    // The assertion stops the test before the optional is dereferenced below. With nothing to
    // encrypt, the output is the tag alone.
    ASSERT_TRUE(tagOnly);
    EXPECT_EQ(ToHex(*tagOnly), "58e2fccefa7e3061367f1d57a4e7455a");

    // Byte 3 lies in the ciphertext and the last byte in the tag; one changed bit in either must
    // make opening fail.
    ByteVec flipped = *sealed;
    flipped[3] ^= 1;
    EXPECT_FALSE(AesGcmOpen(key, nonce, aad, flipped));
    flipped = *sealed;
    flipped.back() ^= 1;
    EXPECT_FALSE(AesGcmOpen(key, nonce, aad, flipped));
    // The associated data is not part of the sealed bytes, but the tag covers it, so leaving it
    // out must fail too.
    EXPECT_FALSE(AesGcmOpen(key, nonce, {}, *sealed));
    // Five bytes are too few to hold even the 16-byte tag.
    EXPECT_FALSE(AesGcmOpen(key, nonce, aad, ByteVec(5, 0)));
    // Sizes are refused when sealing as well: a key of 15 bytes, then a nonce of 8 instead of 12.
    EXPECT_FALSE(AesGcmSeal(ByteVec(15, 0), nonce, {}, plain));
    EXPECT_FALSE(AesGcmSeal(key, ByteVec(8, 0), {}, plain));

    // A 32-byte key selects AES-256. This case has no published answer and checks only that
    // opening undoes sealing.
    const ByteVec key256(32, 7);
    auto sealed256 = AesGcmSeal(key256, nonce, {}, plain);
    ASSERT_TRUE(sealed256);
    EXPECT_EQ(AesGcmOpen(key256, nonce, {}, *sealed256), plain);
}

TEST(X25519, Rfc7748KeysAgreeAndLowOrderPointsAreRefused) {
    X25519Key alice{};
    X25519Key bob{};
    // The private keys of the RFC's example exchange. Hex returns a vector, so the bytes are
    // copied into the fixed 32-byte arrays.
    const ByteVec a = Hex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
    const ByteVec b = Hex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
    std::copy(a.begin(), a.end(), alice.begin());
    std::copy(b.begin(), b.end(), bob.begin());
    auto alicePublic = X25519PublicFromPrivate(alice);
    auto bobPublic = X25519PublicFromPrivate(bob);
    ASSERT_TRUE(alicePublic && bobPublic);
    EXPECT_EQ(ToHex(*alicePublic), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
    EXPECT_EQ(ToHex(*bobPublic), "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
    auto shared1 = X25519Shared(alice, *bobPublic);
    auto shared2 = X25519Shared(bob, *alicePublic);
    ASSERT_TRUE(shared1 && shared2);
    // Both sides must reach the same secret, and the next check ties it to the published value,
    // since agreement alone would not show that it is right.
    EXPECT_EQ(*shared1, *shared2);
    EXPECT_EQ(ToHex(*shared1), "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");

    EXPECT_FALSE(X25519Shared(alice, X25519Key{}));  // the zero point

    // Random keys have no published result, so the fresh pair is tested by running the exchange
    // from both ends against Bob's fixed keys.
    auto fresh = X25519Generate();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(X25519Shared(fresh->privateKey, *bobPublic), X25519Shared(bob, fresh->publicKey));
}

TEST(CryptoRandom, FillsAndComparesInConstantTime) {
    auto first = RandomBytes(32);
    auto second = RandomBytes(32);
    ASSERT_TRUE(first && second);
    // Two independent draws of 32 bytes coincide with a chance of 1 in 2^256, so equality would
    // mean a broken source.
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(ConstantTimeEqual(*first, *first));
    EXPECT_FALSE(ConstantTimeEqual(*first, *second));
    // The 31-byte prefix matches in every byte it has; only the length differs, and that must be
    // enough for false.
    EXPECT_FALSE(ConstantTimeEqual(*first, std::span(*first).first(31)));
    // Wiping works on a copy and must keep the size: the result is compared with 32 zero bytes.
    ByteVec secret = *first;
    SecureZero(secret);
    EXPECT_EQ(secret, ByteVec(32, 0));
}

}  // namespace
}  // namespace scrivora::platform
