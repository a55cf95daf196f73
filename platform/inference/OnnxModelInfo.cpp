// Reads a model's input and output names from ONNX bytes, skipping the weights, before the runtime
// sees them.
#include "platform/inference/OnnxModelInfo.h"

#include <set>
#include <vector>

#include "platform/codec/ProtoCodec.h"

namespace scrivora::platform {

namespace {

// Only the names: the weights (raw data of the initializers) are skipped, not copied.
struct NamedValue {
    std::string name;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "name", &NamedValue::name));
    }
};

// A tensor carries its name in field 8. Its raw data, field 9, is not listed here, which is what
// keeps the weights from being copied.
struct NamedTensor {
    std::string name;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(8, "name", &NamedTensor::name));
    }
};

// The field numbers must stay equal to those of Graph in OnnxRecords.h: 5, 11 and 12.
struct GraphHead {
    std::vector<NamedTensor> initializer;
    std::vector<NamedValue> input;
    std::vector<NamedValue> output;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(5, "initializer", &GraphHead::initializer), Field(11, "input", &GraphHead::input),
                      Field(12, "output", &GraphHead::output));
    }
};

struct ModelHead {
    GraphHead graph;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(7, "graph", &ModelHead::graph));
    }
};

// Only the error is set; a text that is not empty is what makes Ok() false.
OnnxModelInfo Failure(std::string error) {
    OnnxModelInfo info;
    info.error = std::move(error);
    return info;
}

}  // namespace

// Decodes the names, drops inputs that are weights, then checks the counts before the names
// themselves. The first problem found is the one reported.
OnnxModelInfo ReadOnnxModelInfo(std::span<const std::uint8_t> modelBytes) {
    if (modelBytes.empty()) return Failure("the model is empty");
    ModelHead head;
    if (auto result = proto::DecodeInto(modelBytes, head); !result) {
        return Failure("the model is not a readable ONNX file: " + result.Error());
    }
    // A graph listing the inputs "image" and "W" with an initializer "W" keeps only "image" and so
    // passes the check for one input.
    std::set<std::string> weights;
    for (const NamedTensor& t : head.graph.initializer) weights.insert(t.name);
    std::vector<std::string> inputs;
    for (const NamedValue& v : head.graph.input) {
        if (!weights.contains(v.name)) inputs.push_back(v.name);
    }
    if (inputs.size() != 1) {
        return Failure("the model has " + std::to_string(inputs.size()) + " inputs; exactly one is needed");
    }
    // Outputs are counted as listed, without comparing them with the initializers.
    if (head.graph.output.size() != 1) {
        return Failure("the model has " + std::to_string(head.graph.output.size()) + " outputs; exactly one is needed");
    }
    // front() relies on the two count checks above. A name absent from the bytes leaves the member
    // empty, so it is caught here.
    if (inputs.front().empty() || head.graph.output.front().name.empty()) {
        return Failure("the model's input or output has no name");
    }
    // The error stays empty, which marks success.
    OnnxModelInfo info;
    info.inputName = inputs.front();
    info.outputName = head.graph.output.front().name;
    return info;
}

}  // namespace scrivora::platform
