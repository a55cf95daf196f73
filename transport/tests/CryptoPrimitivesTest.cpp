// The record layer's primitives: AES-128-GCM and X25519 against published vectors and
// against OpenSSL on random inputs, the size errors, the constant-time comparisons and
// the transcript hash.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/crypto/AesGcm.h"
#include "platform/crypto/X25519.h"
#include "transport/crypto/Aes128Gcm.h"
#include "transport/crypto/Const.h"
#include "transport/crypto/Sha256Stream.h"
#include "transport/crypto/X25519.h"

namespace scrivora::crypto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the project's own AES-128-GCM and X25519 in two ways: against fixed published vectors,
// and against the platform wrappers on pseudo-random inputs. The hex helpers turn the vectors into
// bytes and the results back into text, so a mismatch prints readably. The random tests use fixed
// seeds, so a failure repeats with the same data. The other tests cover what callers rely on at
// the edges: refusal of altered input, untouched output, size errors, comparisons and repeated
// hash requests.
Bytes Hex(const std::string& text) {
    Bytes out;
    // Reads whole pairs, so a lone last digit is dropped: "abc" gives the single byte 0xab.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

Bytes Random(std::mt19937& rng, std::size_t n) {
    Bytes out(n);
    // Keeps the low eight bits of each draw, so every byte uses up one step of the generator;
    // adding a draw shifts all later inputs.
    for (auto& b : out) b = std::uint8_t(rng());
    return out;
}

TEST(Aes128Gcm, PublishedVectorsWith96BitNonces) {
    struct Case {
        const char *key, *nonce, *plaintext, *associated, *ciphertext, *tag;
    };
    const std::string k3 = "feffe9928665731c6d6a8f9467308308", iv3 = "cafebabefacedbaddecaf888";
    const std::string p3 =
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de6"
        "57ba637b391aafd255";
    const std::string c3 =
        "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac"
        "973d58e091473f5985";
    // 120 hex digits are 60 bytes, three full blocks and one of 12, so this case covers a partial
    // last block.
    const std::string p4 = p3.substr(0, 120), c4 = c3.substr(0, 120);
    // The cases hold bare pointers into the strings above, which must therefore stay alive and
    // unchanged until the loop ends.
    const std::vector<Case> cases{
        {"00000000000000000000000000000000", "000000000000000000000000", "", "", "",
         "58e2fccefa7e3061367f1d57a4e7455a"},
        {"00000000000000000000000000000000", "000000000000000000000000", "00000000000000000000000000000000", "",
         "0388dace60b6a392f328c2b971b2fe78", "ab6e47d42cec13bdf53a67b21257bddf"},
        {k3.c_str(), iv3.c_str(), p3.c_str(), "", c3.c_str(), "4d5c2af327cd64a62cf35abd2ba6fab4"},
        {k3.c_str(), iv3.c_str(), p4.c_str(), "feedfacedeadbeeffeedfacedeadbeefabaddad2", c4.c_str(),
         "5bc94fbc3221a5db94fae95ae7121a47"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Aes128Gcm gcm(Hex(c.key));
        const Bytes plaintext = Hex(c.plaintext);
        // A sealed message is the ciphertext, as long as the plaintext, followed by the 16-byte
        // tag.
        Bytes sealed(plaintext.size() + 16);
        gcm.Seal(sealed, Hex(c.nonce), plaintext, Hex(c.associated));
        EXPECT_EQ(ToHex(sealed), std::string(c.ciphertext) + c.tag);
        Bytes opened(plaintext.size());
        EXPECT_TRUE(gcm.Open(opened, Hex(c.nonce), sealed, Hex(c.associated)));
        EXPECT_EQ(opened, plaintext);
    }
}

TEST(Aes128Gcm, AgreesWithOpenSslAndWorksInPlace) {
    std::mt19937 rng(7);
    // The lengths sit on and around the 16-byte block and around 256, where handling of partial
    // blocks and counters tends to go wrong.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 255u, 256u, 257u, 1400u}) {
        SCOPED_TRACE(length);
        // The remainder varies the length of the associated data separately from the text: 257
        // gives 25 bytes and 1400 gives 8.
        const Bytes key = Random(rng, 16), nonce = Random(rng, 12), plaintext = Random(rng, length),
                    associated = Random(rng, length % 29);
        Aes128Gcm gcm(key);
        Bytes sealed(length + 16);
        gcm.Seal(sealed, nonce, plaintext, associated);
        EXPECT_EQ(sealed, platform::AesGcmSeal(key, nonce, associated, plaintext).value());
        Bytes inPlace = plaintext;
        inPlace.resize(length + 16);
        // Input and output start at the same address, so Seal must not overwrite plaintext it has
        // yet to read. The buffer was grown first to leave room for the tag.
        gcm.Seal(inPlace, nonce, std::span(inPlace).first(length), associated);
        EXPECT_EQ(inPlace, sealed);
        // The output here is 16 bytes longer than the plaintext, which Open accepts. The next
        // check looks at the plaintext part alone.
        EXPECT_TRUE(gcm.Open(inPlace, nonce, inPlace, associated));
        EXPECT_TRUE(std::equal(plaintext.begin(), plaintext.end(), inPlace.begin()));
    }
}

TEST(Aes128Gcm, AFlippedTagBitIsRefusedAndTheOutputStaysAsItWas) {
    Aes128Gcm gcm(Bytes(16, 1));
    const Bytes nonce(12, 2), associated(13, 3), plaintext{1, 2, 3, 4, 5};
    Bytes sealed(plaintext.size() + 16);
    gcm.Seal(sealed, nonce, plaintext, associated);
    // The filler differs from every plaintext byte, so any byte released before the tag was
    // checked would show.
    Bytes output(plaintext.size(), 0xAA);
    for (std::size_t bit : {0u, 77u, 127u}) {
        Bytes forged = sealed;
        // The tag starts right after the ciphertext. Bit 77 is bit 5 of tag byte 9, and bits 0 and
        // 127 are its two ends.
        forged[plaintext.size() + bit / 8] ^= std::uint8_t(1u << (bit % 8));
        EXPECT_FALSE(gcm.Open(output, nonce, forged, associated));
        EXPECT_EQ(output, Bytes(plaintext.size(), 0xAA));
    }
    // An empty plaintext with associated data: only the tag, and opening it writes nothing.
    Bytes tagOnly(16);
    gcm.Seal(tagOnly, nonce, {}, associated);
    EXPECT_TRUE(gcm.Open(std::span<std::uint8_t>(), nonce, tagOnly, associated));
}

TEST(Aes128Gcm, SizeErrorsNameTheirParameter) {
    EXPECT_THROW(Aes128Gcm(Bytes(15)), std::invalid_argument);
    Aes128Gcm gcm(Bytes(16));
    Bytes out(20);
    // Returns the exception's text, or an empty string when nothing was thrown, so a missing
    // exception fails the comparison too.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Four bytes of plaintext and the tag fill the 20-byte output exactly, which leaves the nonce
    // as the one wrong size. In the next call five bytes would need 21.
    EXPECT_EQ(message([&] { gcm.Seal(out, Bytes(11), Bytes(4), {}); }), "Invalid nonce size (parameter 'nonce')");
    EXPECT_EQ(message([&] { gcm.Seal(out, Bytes(12), Bytes(5), {}); }), "Invalid output size (parameter 'output')");
    // Fifteen bytes cannot even hold a tag. The call after it has 20 bytes of ciphertext, hence 4
    // of plaintext, and offers room for 3.
    EXPECT_EQ(message([&] { gcm.Open(out, Bytes(12), Bytes(15), {}); }),
              "Invalid ciphertext size (parameter 'ciphertext')");
    EXPECT_EQ(message([&] { gcm.Open(std::span(out).first(3), Bytes(12), Bytes(20), {}); }),
              "Invalid output size (parameter 'output')");
}

TEST(X25519, PublishedVectors) {
    Bytes out(32);
    // RFC 7748, section 5.2.
    EXPECT_TRUE(X25519::Func(out, Hex("a546e36bf0527c9d3b16154b82465edd62144c0ac1fc5a18506a2244ba449ac4"),
                             Hex("e6db6867583030db3594c1a424b15f7c726624ec26b3353b10a903a6d0ab1c4c")));
    EXPECT_EQ(ToHex(out), "c3da55379de9c6908e94ea4df28d084f32eccf03491c71f754b4075577a28552");
    // The iterated vector after one round.
    const Bytes nine = Hex("0900000000000000000000000000000000000000000000000000000000000000");
    // The iterated vector starts with the same 32 bytes as scalar and as point.
    EXPECT_TRUE(X25519::Func(out, nine, nine));
    EXPECT_EQ(ToHex(out), "422c8e7a6227d7bca1350b3e2bb7279f7897b87bb6854b783c60e80311ae3079");
    // Section 6.1: both public keys and the shared secret.
    const Bytes alice = Hex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
    const Bytes bob = Hex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
    Bytes alicePublic(32), bobPublic(32), shared(32);
    // Without a point argument, Func multiplies the curve's base point, which yields the public
    // key for a private one.
    X25519::Func(alicePublic, alice);
    X25519::Func(bobPublic, bob);
    EXPECT_EQ(ToHex(alicePublic), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
    EXPECT_EQ(ToHex(bobPublic), "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
    EXPECT_TRUE(X25519::Func(shared, alice, bobPublic));
    EXPECT_EQ(ToHex(shared), "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
}

TEST(X25519, AgreesWithOpenSslAndRefusesTheZeroPoint) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        platform::X25519Key mine, theirs;
        const Bytes a = Random(rng, 32), b = Random(rng, 32);
        std::copy(a.begin(), a.end(), mine.begin());
        std::copy(b.begin(), b.end(), theirs.begin());
        const auto theirPublic = platform::X25519PublicFromPrivate(theirs).value();
        Bytes publicKey(32), shared(32);
        // The random private bytes are passed in unprepared, so both implementations must fix the
        // same scalar bits to agree.
        X25519::Func(publicKey, b);
        EXPECT_TRUE(std::equal(publicKey.begin(), publicKey.end(), theirPublic.begin()));
        // A point with its top bit set is read without it, as OpenSSL reads it.
        Bytes point(theirPublic.begin(), theirPublic.end());
        // Byte 31 is the most significant one, as the point is little-endian. Odd rounds set its
        // top bit while the expected value comes from the unaltered point, so the two agree only
        // if the bit is ignored.
        if (round % 2 == 1) point[31] |= 0x80;
        ASSERT_TRUE(X25519::Func(shared, a, point));
        const auto expected = platform::X25519Shared(mine, theirPublic).value();
        EXPECT_TRUE(std::equal(shared.begin(), shared.end(), expected.begin()));
    }
    Bytes out(32, 0xFF);
    // The zero point gives an all-zero result whatever the scalar, and Func reports that by
    // returning false. Wrong sizes are a caller's mistake and throw instead.
    EXPECT_FALSE(X25519::Func(out, Bytes(32, 5), Bytes(32, 0)));
    EXPECT_THROW(X25519::Func(out, Bytes(31, 5), Bytes(32, 0)), std::invalid_argument);
    EXPECT_THROW(X25519::Func(out, Bytes(32, 5), Bytes(33, 0)), std::invalid_argument);
}

TEST(ConstAndSha256Stream, ComparisonsAndTheDigestKeptAfterTheFirstRequest) {
    EXPECT_TRUE(Const::ConstantCompareSpans(std::span<const std::uint8_t>(), std::span<const std::uint8_t>()));
    EXPECT_FALSE(Const::ConstantCompareSpans(Bytes{1, 2}, Bytes{1, 2, 3}));
    EXPECT_FALSE(Const::ConstantCompareSpans(Bytes{1, 2, 3}, Bytes{1, 2, 4}));
    EXPECT_TRUE(Const::ConstantCompareSpans(Bytes{1, 2, 3}, Bytes{1, 2, 3}));
    // The byte comparison returns 1 or 0 as a number, not a bool. The values below differ in the
    // top bit alone, so a comparison that lost that bit would fail.
    EXPECT_EQ(Const::ConstantCompareByte(7, 7), 1);
    EXPECT_EQ(Const::ConstantCompareByte(7, 0x87), 0);
    EXPECT_TRUE(Const::ConstantCompareZeroSpan(Bytes(9, 0)));
    EXPECT_FALSE(Const::ConstantCompareZeroSpan(Bytes{0, 0, 0x80}));

    Sha256Stream stream;
    const std::string abc = "abc";
    stream.AddData(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()));
    Bytes first(32), second(32);
    stream.CopyOrCalculateFinalHash(first);
    // The second request must return the stored digest; finishing the hash again over its used-up
    // state would give other bytes.
    stream.CopyOrCalculateFinalHash(second);
    EXPECT_EQ(ToHex(first), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(second, first);
    Bytes wrong(31);
    EXPECT_THROW(stream.CopyOrCalculateFinalHash(wrong), std::invalid_argument);
    // Reset has to drop both the added data and the stored digest, otherwise the next request
    // would repeat the digest of "abc".
    stream.Reset();
    stream.CopyOrCalculateFinalHash(first);
    EXPECT_EQ(ToHex(first), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace scrivora::crypto
