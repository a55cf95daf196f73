// Loads an ONNX model into OpenCV's dnn module and runs one float tensor; runtime errors come back
// as texts.
#include "platform/inference/InferenceSession.h"

#include <exception>
#include <functional>
#include <numeric>
#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>
#include <utility>

#include "platform/inference/OnnxModelInfo.h"

namespace scrivora::platform {

// Holds the OpenCV network here so that the header needs no OpenCV types.
struct InferenceSession::Impl {
    cv::dnn::Net net;
};

InferenceSession::InferenceSession(std::unique_ptr<Impl> impl, std::string input, std::string output)
    : impl_(std::move(impl)), inputNames_{std::move(input)}, outputName_(std::move(output)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
InferenceSession::~InferenceSession() = default;

InferenceSession::LoadResult InferenceSession::Load(std::span<const std::uint8_t> modelBytes) {
    LoadResult result;
    // The names come from the bytes, not from the network, and a model refused here never reaches
    // OpenCV.
    OnnxModelInfo info = ReadOnnxModelInfo(modelBytes);
    if (!info.Ok()) {
        result.error = std::move(info.error);
        return result;
    }
    // The runtime reports through its own log as well as by exception; ours is enough.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    try {
        auto impl = std::make_unique<Impl>();
        impl->net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(modelBytes.data()), modelBytes.size());
        // An empty network can come back without an exception, so it is tested separately.
        if (impl->net.empty()) {
            result.error = "the inference runtime made an empty network";
            return result;
        }
        impl->net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        impl->net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        // The constructor is private, so std::make_unique cannot call it. The session is set only
        // here, after every step has succeeded.
        result.session = std::unique_ptr<InferenceSession>(
            new InferenceSession(std::move(impl), std::move(info.inputName), std::move(info.outputName)));
    } catch (const cv::Exception& e) {
        result.error = std::string("the inference runtime refused the model: ") + e.what();
    } catch (const std::exception& e) {
        result.error = std::string("the inference runtime refused the model: ") + e.what();
    }
    return result;
}

InferenceSession::RunResult InferenceSession::Run(const std::string& inputName, std::span<const float> values,
                                                  std::span<const int> shape) {
    RunResult result;
    // Release leaves impl_ null, and this test turns a later run into an error text.
    if (!impl_) {
        result.error = "the session was released";
        return result;
    }
    // Zero and negative sizes are refused before the product below, where a negative int cast to
    // size_t would become a huge number.
    if (shape.empty() || std::any_of(shape.begin(), shape.end(), [](int d) { return d <= 0; })) {
        result.error = "the input shape is empty or not positive";
        return result;
    }
    // Multiplies the sizes: {1, 256, 256, 3} needs 196,608 values. The count must match exactly,
    // because the copy into the blob is sized by values while the blob is sized by shape.
    const auto count = std::accumulate(shape.begin(), shape.end(), std::size_t{1},
                                       [](std::size_t a, int d) { return a * static_cast<std::size_t>(d); });
    if (count != values.size()) {
        result.error =
            "the input holds " + std::to_string(values.size()) + " values, its shape " + std::to_string(count);
        return result;
    }
    try {
        // The runtime keeps the blob until the next run, so it gets a copy of its own.
        cv::Mat blob(static_cast<int>(shape.size()), shape.data(), CV_32F);
        // A newly allocated Mat is continuous, so one flat copy fills it in row-major order.
        std::copy(values.begin(), values.end(), blob.ptr<float>());
        impl_->net.setInput(blob, inputName);
        cv::Mat out = impl_->net.forward(outputName_);
        // The output is read through a float pointer below, so other element types are converted
        // first.
        if (out.depth() != CV_32F) out.convertTo(out, CV_32F);
        // The flat read also needs the elements without gaps, and clone makes a compact copy.
        if (!out.isContinuous()) out = out.clone();
        const auto* first = out.ptr<float>();
        // total() counts elements, not channels, so a Mat with several channels needs the product.
        result.output.assign(first, first + out.total() * static_cast<std::size_t>(out.channels()));
    } catch (const cv::Exception& e) {
        result.error = std::string("inference failed: ") + e.what();
    } catch (const std::exception& e) {
        result.error = std::string("inference failed: ") + e.what();
    }
    return result;
}

// Frees the network while the input and output names stay readable. A second call does nothing.
void InferenceSession::Release() { impl_.reset(); }

}  // namespace scrivora::platform
