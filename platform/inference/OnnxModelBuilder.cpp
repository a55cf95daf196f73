// Builds small ONNX graphs in code and writes them as bytes, for test fixtures.
#include "platform/inference/OnnxModelBuilder.h"

#include <cstring>
#include <utility>

#include "platform/codec/ProtoCodec.h"

namespace scrivora::platform::onnx {

namespace {

// Describes a float tensor with fixed sizes: every dimension gets a number and its name part stays
// empty.
ValueInfo FloatValue(const std::string& name, const std::vector<std::int64_t>& shape) {
    ValueInfo v;
    v.name = name;
    v.type.tensorType.elemType = kFloat;
    for (std::int64_t d : shape) v.type.tensorType.shape.dim.push_back(Dimension{d, {}});
    return v;
}

}  // namespace

ModelBuilder::ModelBuilder(std::int64_t opset) {
    model_.irVersion = 7;
    model_.producerName = "scrivora";
    model_.graph.name = "graph";
    model_.opsetImport.push_back(OperatorSetId{"", opset});
}

// Appends to the graph and returns the builder so that calls can be chained. Names are not checked
// for duplicates, here or in Output.
ModelBuilder& ModelBuilder::Input(const std::string& name, const std::vector<std::int64_t>& shape) {
    model_.graph.input.push_back(FloatValue(name, shape));
    return *this;
}

ModelBuilder& ModelBuilder::Output(const std::string& name, const std::vector<std::int64_t>& shape) {
    model_.graph.output.push_back(FloatValue(name, shape));
    return *this;
}

ModelBuilder& ModelBuilder::Initializer(const std::string& name, const std::vector<std::int64_t>& dims,
                                        std::span<const float> values) {
    // Stores the floats as raw bytes, four per value, so six values take 24 bytes. The caller must
    // pass as many values as dims multiply to, since the two are not compared.
    Tensor t;
    t.name = name;
    t.dims = dims;
    t.dataType = kFloat;
    t.rawData.resize(values.size() * sizeof(float));
    // The guard avoids calling memcpy with the null pointer an empty span may hold.
    if (!values.empty()) std::memcpy(t.rawData.data(), values.data(), t.rawData.size());  // little-endian host
    model_.graph.initializer.push_back(std::move(t));
    return *this;
}

ModelBuilder& ModelBuilder::AddNode(Node node) {
    // The number is the count of nodes already added, named ones included: the first unnamed node
    // becomes "n0", and one after two others "n2".
    if (node.name.empty()) node.name = "n" + std::to_string(model_.graph.node.size());
    model_.graph.node.push_back(std::move(node));
    return *this;
}

// Leaves the model unchanged, so the builder can go on and be written again.
Bytes ModelBuilder::Write() const { return proto::Encode(model_); }

Attribute ModelBuilder::Int(const std::string& name, std::int64_t value) {
    Attribute a;
    a.name = name;
    a.i = value;
    // The type says which member carries the value, so it must agree with the one set above: i
    // here, ints in Ints.
    a.type = Attribute::kIntAttr;
    return a;
}

Attribute ModelBuilder::Ints(const std::string& name, std::vector<std::int64_t> values) {
    Attribute a;
    a.name = name;
    a.ints = std::move(values);
    a.type = Attribute::kIntsAttr;
    return a;
}

Node ModelBuilder::Op(const std::string& opType, std::vector<std::string> inputs, std::vector<std::string> outputs,
                      std::vector<Attribute> attributes) {
    // The name stays empty, and AddNode fills it in. Nodes are connected by matching an output
    // name with a later node's input name.
    Node n;
    n.opType = opType;
    n.input = std::move(inputs);
    n.output = std::move(outputs);
    n.attribute = std::move(attributes);
    return n;
}

Bytes ConstantOutputModel(int channels, std::span<const float> outputs, int side) {
    const auto k = static_cast<std::int64_t>(outputs.size());
    // One zero weight for each pair of output and channel.
    const std::vector<float> zeros(static_cast<std::size_t>(k * channels), 0.0f);
    // With 3 channels, side 256 and two outputs, the picture goes from [1,256,256,3] to
    // [1,3,256,256], is pooled to [1,3,1,1] and flattened to [1,3]. W is [2,3] and transB turns it
    // round, so the product is [1,2]. It is all zeros, and adding B leaves just the given outputs.
    ModelBuilder b;
    b.Input("image", {1, side, side, channels})
        .Output("scores", {1, k})
        .Initializer("W", {k, channels}, zeros)
        .Initializer("B", {k}, outputs)
        .AddNode(ModelBuilder::Op("Transpose", {"image"}, {"nchw"}, {ModelBuilder::Ints("perm", {0, 3, 1, 2})}))
        .AddNode(
            ModelBuilder::Op("AveragePool", {"nchw"}, {"pooled"}, {ModelBuilder::Ints("kernel_shape", {side, side})}))
        .AddNode(ModelBuilder::Op("Flatten", {"pooled"}, {"flat"}, {ModelBuilder::Int("axis", 1)}))
        .AddNode(ModelBuilder::Op("Gemm", {"flat", "W", "B"}, {"scores"}, {ModelBuilder::Int("transB", 1)}));
    return b.Write();
}

}  // namespace scrivora::platform::onnx
