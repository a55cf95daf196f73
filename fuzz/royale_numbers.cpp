// The plain-text number answers of the battle-royale statistics routes.
#include <string>
#include <string_view>

#include "fuzz/royale_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    royale_fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = scrivora::ParseDecimalAnswer(text, &error);
    // Exactly one of value and error must be set: the two sides are equal when both are present or
    // both are missing, and either case aborts.
    if (value.has_value() == !error.empty()) std::abort();
    if (value && *scrivora::ParseDecimalAnswer(std::to_string(*value)) != *value) std::abort();
    return 0;
}
