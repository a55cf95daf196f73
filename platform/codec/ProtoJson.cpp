#include "platform/codec/ProtoJson.h"

namespace scrivora::platform::proto::detail {

void ThrowJsonType(const char* expected) { throw DecodeFailure(std::string("expected ") + expected); }

}  // namespace scrivora::platform::proto::detail
