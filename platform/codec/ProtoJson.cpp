// The JSON form of records from the same field list as their Protocol Buffers form.
#include "platform/codec/ProtoJson.h"

namespace scrivora::platform::proto::detail {

void ThrowJsonType(const char* expected) { throw DecodeFailure(std::string("expected ") + expected); }

}  // namespace scrivora::platform::proto::detail
