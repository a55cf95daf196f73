#pragma once
// Writes small ONNX graphs in code, such as the constant-output fixture models of the tests.
// A graph is built from nodes and float initializers, then written as bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/ProtoFields.h"
#include "platform/inference/OnnxRecords.h"

namespace scrivora::platform::onnx {

class ModelBuilder {
public:
    // `opset` is the default domain's operator set version.
    explicit ModelBuilder(std::int64_t opset = 13);

    // A float input or output with a fixed shape.
    ModelBuilder& Input(const std::string& name, const std::vector<std::int64_t>& shape);
    ModelBuilder& Output(const std::string& name, const std::vector<std::int64_t>& shape);
    ModelBuilder& Initializer(const std::string& name, const std::vector<std::int64_t>& dims,
                              std::span<const float> values);
    ModelBuilder& AddNode(Node node);
    Bytes Write() const;

    static Attribute Int(const std::string& name, std::int64_t value);
    static Attribute Ints(const std::string& name, std::vector<std::int64_t> values);
    static Node Op(const std::string& opType, std::vector<std::string> inputs, std::vector<std::string> outputs,
                   std::vector<Attribute> attributes = {});

private:
    Model model_;
};

// A model that takes [1, side, side, channels] floats (channels last, as the classifier
// does) and always answers `outputs`: Transpose, AveragePool over the whole picture,
// Flatten and a Gemm whose weights are zero and whose bias is `outputs`.
Bytes ConstantOutputModel(int channels, std::span<const float> outputs, int side = 256);

}  // namespace scrivora::platform::onnx
