// Outside model bytes through the ONNX head reader: it must answer names or an error, and a
// model it accepts has exactly one non-empty input and output name.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/inference/OnnxModelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto info = scrivora::platform::ReadOnnxModelInfo(std::span<const std::uint8_t>(data, size));
    if (info.Ok() && (info.inputName.empty() || info.outputName.empty())) std::abort();
    if (!info.Ok() && info.error.empty()) std::abort();
    return 0;
}
