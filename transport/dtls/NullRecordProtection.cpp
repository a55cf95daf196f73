// The epoch-0 record protection: copies plaintext through unchanged.
#include <cstring>

#include "transport/crypto/CryptoSpans.h"
#include "transport/dtls/IRecordProtection.h"

namespace scrivora::dtls {
namespace {

// Passes payloads through unchanged in either direction: the four overrides share one copy step,
// and opening a record can't fail. The copy is skipped when output and input start at the same
// place, as with records handled in place.
void CopyUnlessSame(const ByteSpan& output, const ByteSpan& input) {
    if (output.GetUnderlyingArray() == input.GetUnderlyingArray() && output.Offset() == input.Offset()) return;
    const auto from = crypto::Bytes(input);
    // The output may be longer than the input, but a shorter one breaks the slice. memmove, unlike
    // memcpy, allows the two ranges to overlap.
    const auto to = crypto::Bytes(output.Slice(0, input.Length()));
    if (!from.empty()) std::memmove(to.data(), from.data(), from.size());
}

}  // namespace

// Has no fields, so one shared object is enough.
NullRecordProtection NullRecordProtection::Instance;

void NullRecordProtection::EncryptServerPlaintext(const ByteSpan& output, const ByteSpan& input, const Record&) {
    CopyUnlessSame(output, input);
}
void NullRecordProtection::EncryptClientPlaintext(const ByteSpan& output, const ByteSpan& input, const Record&) {
    CopyUnlessSame(output, input);
}
bool NullRecordProtection::DecryptCiphertextFromServer(const ByteSpan& output, const ByteSpan& input, const Record&) {
    CopyUnlessSame(output, input);
    return true;
}
bool NullRecordProtection::DecryptCiphertextFromClient(const ByteSpan& output, const ByteSpan& input, const Record&) {
    CopyUnlessSame(output, input);
    return true;
}

}  // namespace scrivora::dtls
