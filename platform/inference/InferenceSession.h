#pragma once
// One loaded neural-network model, run on the CPU by OpenCV's dnn module. A session is made
// from ONNX bytes, names its single input, runs one named float tensor and hands back the
// single output flattened. The runtime's exceptions never leave this class: every failure is
// an error text. Not thread-safe; one caller at a time.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace scrivora::platform {

class InferenceSession {
public:
    struct LoadResult {
        std::unique_ptr<InferenceSession> session;  // null on failure
        std::string error;
    };
    struct RunResult {
        std::vector<float> output;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };

    // The input and output names are read from the bytes first (OnnxModelInfo): a model
    // with more than one input or output is refused before the runtime sees it.
    static LoadResult Load(std::span<const std::uint8_t> modelBytes);

    ~InferenceSession();
    InferenceSession(const InferenceSession&) = delete;
    InferenceSession& operator=(const InferenceSession&) = delete;

    // The model's inputs (always exactly one) and its output.
    const std::vector<std::string>& InputNames() const { return inputNames_; }
    const std::string& OutputName() const { return outputName_; }

    // Runs `values` (row-major, in `shape`) as the input called `inputName`.
    RunResult Run(const std::string& inputName, std::span<const float> values, std::span<const int> shape);

    // Frees the model; a released session refuses to run.
    void Release();

private:
    struct Impl;
    InferenceSession(std::unique_ptr<Impl> impl, std::string input, std::string output);

    std::unique_ptr<Impl> impl_;
    std::vector<std::string> inputNames_;
    std::string outputName_;
};

}  // namespace scrivora::platform
