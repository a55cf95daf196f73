// One-block AES for the modes above, from the factory or its test override.
#include "transport/crypto/Aes.h"

#include <string>

#include "transport/crypto/CryptoSpans.h"

namespace scrivora::crypto {

// Wraps the platform's block cipher so that its failure results become exceptions: a DefaultAes
// that was constructed holds an accepted key, and a call that returns has encrypted the whole
// input.
int IAes::EncryptBlock(const ByteSpan& input, const ByteSpan& output) {
    return EncryptBlock(Bytes(input), Bytes(output));
}

// The cipher takes the key in the initializer list, so its validity can only be asked afterwards;
// throwing here means no object with a rejected key exists.
DefaultAes::DefaultAes(std::span<const std::uint8_t> key) : block_(key) {
    if (!block_.Valid()) ThrowArgument("Invalid key length", "key");
}

int DefaultAes::EncryptBlock(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    if (input.size() != output.size()) {
        ThrowArgument("ouputSpan length (" + std::to_string(output.size()) + ") does not match inputSpan length (" +
                          std::to_string(input.size()) + ")",
                      "outputSpan");
    }
    if (!block_.Encrypt(input, output)) ThrowArgument("Input is not a whole number of blocks", "inputSpan");
    return static_cast<int>(output.size());
}

CryptoProvider::CreateAesOverrideDelegate CryptoProvider::OverrideCreateAes;

std::unique_ptr<IAes> CryptoProvider::CreateAes(std::span<const std::uint8_t> key) {
    if (OverrideCreateAes) {
        // An empty std::function tests false and is skipped, as calling it would throw. A null
        // result falls through to DefaultAes.
        if (auto aes = OverrideCreateAes(key)) return aes;
    }
    return std::make_unique<DefaultAes>(key);
}

}  // namespace scrivora::crypto
