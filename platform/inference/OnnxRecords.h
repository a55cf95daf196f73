/*
 * Models an ONNX file as plain nested structs: a model holds one graph, and the graph holds its
 * nodes, weights, inputs and outputs. Each struct lists its members with their wire field numbers
 * in ProtoFields, the table from which the codec works. ModelBuilder fills a Model from the inside
 * out and passes it to proto::Encode in one call. The field numbers are the file format, so
 * changing one makes the bytes unreadable to other ONNX software. Some structs are also filled by
 * position, so the order of their members matters as well.
 */
#pragma once
// The parts of the ONNX model format (a Protocol Buffers message) that we read and write:
// enough to name a graph's inputs and outputs and to write small graphs of our own (test
// fixtures, OnnxModelBuilder). Field numbers are those of the ONNX format; fields we do not
// declare are skipped on reading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform::onnx {

// Used both as the element type of an input or output and as the data type of a weight tensor.
inline constexpr std::int32_t kFloat = 1;  // TensorProto.DataType FLOAT

// In ONNX a dimension has either a size or a name, not both. ModelBuilder fills this struct by
// position, size first.
struct Dimension {
    std::int64_t dimValue = 0;
    std::string dimParam;  // a named (free) dimension
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "dim_value", &Dimension::dimValue), Field(2, "dim_param", &Dimension::dimParam));
    }
};

// One entry for each axis, outermost first: [1, 256, 256, 3] becomes four dimensions.
struct TensorShape {
    std::vector<Dimension> dim;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "dim", &TensorShape::dim));
    }
};

struct TensorType {
    std::int32_t elemType = 0;
    TensorShape shape;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "elem_type", &TensorType::elemType), Field(2, "shape", &TensorType::shape));
    }
};

// ONNX also has types such as sequences and maps; only the tensor case is declared.
struct TypeInfo {
    TensorType tensorType;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "tensor_type", &TypeInfo::tensorType));
    }
};

struct ValueInfo {
    std::string name;
    TypeInfo type;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "name", &ValueInfo::name), Field(2, "type", &ValueInfo::type));
    }
};

// The product of dims gives the number of values, and with kFloat each takes four bytes: dims {2,
// 3} go with 24 bytes of raw data.
struct Tensor {
    std::vector<std::int64_t> dims;
    std::int32_t dataType = 0;
    std::string name;
    Bytes rawData;  // little-endian values
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "dims", &Tensor::dims), Field(2, "data_type", &Tensor::dataType),
                      Field(8, "name", &Tensor::name), Field(9, "raw_data", &Tensor::rawData));
    }
};

struct Attribute {
    // The numbers are those ONNX stores in the type field; only these three kinds are named here.
    enum Type : std::int32_t { kFloatAttr = 1, kIntAttr = 2, kIntsAttr = 7 };
    std::string name;
    // Optional, so that a value of 0 can be told from one that was never set.
    std::optional<float> f;
    std::optional<std::int64_t> i;
    std::vector<std::int64_t> ints;
    std::int32_t type = 0;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "name", &Attribute::name), Field(2, "f", &Attribute::f), Field(3, "i", &Attribute::i),
                      Field(8, "ints", &Attribute::ints), Field(20, "type", &Attribute::type));
    }
};

// Nodes refer to tensors by name only: one node's output "nchw" feeds the next because that node
// lists "nchw" as an input. Weights are reached in the same way, through the names of the
// initializers.
struct Node {
    std::vector<std::string> input;
    std::vector<std::string> output;
    std::string name;
    std::string opType;
    std::vector<Attribute> attribute;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "input", &Node::input), Field(2, "output", &Node::output), Field(3, "name", &Node::name),
                      Field(4, "op_type", &Node::opType), Field(5, "attribute", &Node::attribute));
    }
};

// ONNX expects the nodes in an order where each comes after those that produce its inputs, so the
// order of this vector has meaning.
struct Graph {
    std::vector<Node> node;
    std::string name;
    std::vector<Tensor> initializer;
    std::vector<ValueInfo> input;
    std::vector<ValueInfo> output;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "node", &Graph::node), Field(2, "name", &Graph::name),
                      Field(5, "initializer", &Graph::initializer), Field(11, "input", &Graph::input),
                      Field(12, "output", &Graph::output));
    }
};

// Filled by position in ModelBuilder, domain first and then version.
struct OperatorSetId {
    std::string domain;
    std::int64_t version = 0;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "domain", &OperatorSetId::domain), Field(2, "version", &OperatorSetId::version));
    }
};

// The outermost message. OnnxModelInfo.cpp reads the same graph field, number 7, through a smaller
// struct of its own, so the two must agree.
struct Model {
    std::int64_t irVersion = 0;
    std::string producerName;
    Graph graph;
    std::vector<OperatorSetId> opsetImport;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "ir_version", &Model::irVersion), Field(2, "producer_name", &Model::producerName),
                      Field(7, "graph", &Model::graph), Field(8, "opset_import", &Model::opsetImport));
    }
};

}  // namespace scrivora::platform::onnx
