#pragma once
// Reads the names of a model's graph input and output from ONNX bytes, before the bytes
// reach the inference runtime. Only models with exactly one input and one output are
// accepted (inputs that are also initializers, as older exporters list them, are weights
// and do not count). The bytes come from asset files, so anything malformed is an error
// text, never a crash.
#include <cstdint>
#include <span>
#include <string>

namespace scrivora::platform {

struct OnnxModelInfo {
    std::string inputName;
    std::string outputName;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

OnnxModelInfo ReadOnnxModelInfo(std::span<const std::uint8_t> modelBytes);

}  // namespace scrivora::platform
