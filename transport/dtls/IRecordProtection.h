#pragma once
// Protection of record payloads, one object per epoch: none in epoch 0, AES-128-GCM once
// the keys are agreed. Output and input may be the same span (records are protected and
// opened in place).
#include "transport/ByteSpan.h"
#include "transport/dtls/Record.h"

namespace scrivora::dtls {

class IRecordProtection {
public:
    virtual ~IRecordProtection() = default;
    virtual int GetEncryptedSize(int dataSize) const = 0;
    // Negative when the protected payload is too short to hold the protection's overhead.
    virtual int GetDecryptedSize(int dataSize) const = 0;
    virtual void EncryptServerPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) = 0;
    virtual void EncryptClientPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) = 0;
    virtual bool DecryptCiphertextFromServer(const ByteSpan& output, const ByteSpan& input, const Record& record) = 0;
    virtual bool DecryptCiphertextFromClient(const ByteSpan& output, const ByteSpan& input, const Record& record) = 0;
};

// Epoch 0: payloads go as they are.
class NullRecordProtection final : public IRecordProtection {
public:
    static NullRecordProtection Instance;

    int GetEncryptedSize(int dataSize) const override { return dataSize; }
    int GetDecryptedSize(int dataSize) const override { return dataSize; }
    void EncryptServerPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    void EncryptClientPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    bool DecryptCiphertextFromServer(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    bool DecryptCiphertextFromClient(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
};

}  // namespace scrivora::dtls
