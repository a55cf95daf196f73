// ML: machine learning. Rasterises drawings into model tensors on worker threads while the caller
// runs the models on those already done.
#include "modes/ai/classifier/MLProcessor.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "drawing/BitmapCreator.h"
#include "drawing/LineMinMaxHelper.h"
#include "core/log/LogHelper.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"

namespace scrivora {


namespace {

// The model arrays of a round's drawings, rendered a few at a time on threads of its own
// while the caller runs the models on those already done. An entry stays empty when its
// drawing could not be rendered.
class TensorPipeline {
public:
    TensorPipeline(std::span<const PredictionInput> inputs, bool useRgb)
        : inputs_(inputs), useRgb_(useRgb), tensors_(inputs.size()), ready_(inputs.size()) {
        // Each picture is banded over a few threads already (256 rows make four bands), so
        // about half the cores' worth of drawings at a time keep the machine busy.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t threads = std::min<std::size_t>({inputs.size(), std::max(1u, cores / 2), 8});
        try {
            for (std::size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads: the ones running take every drawing.
        }
        if (workers_.empty()) Work();
    }
    ~TensorPipeline() {
        for (auto& worker : workers_) worker.join();
    }
    TensorPipeline(const TensorPipeline&) = delete;
    TensorPipeline& operator=(const TensorPipeline&) = delete;

    const std::vector<float>& Wait(std::size_t i) {
        ready_[i].wait(false, std::memory_order_acquire);
        return tensors_[i];
    }

private:
    void Work() {
        for (std::size_t i; (i = next_.fetch_add(1)) < inputs_.size();) {
            try {
                const platform::RgbaImage bitmap = MLProcessor::Render(inputs_[i].Lines);
                if (!bitmap.Empty() && bitmap.width == MLProcessor::IMAGE_SIZE &&
                    bitmap.height == MLProcessor::IMAGE_SIZE)
                    tensors_[i] = MLProcessor::CreateArrayFromBitmap(bitmap, useRgb_);
            } catch (const std::exception&) {
                // Left empty: the caller reports the drawing as not rendered.
            }
            ready_[i].store(true, std::memory_order_release);
            ready_[i].notify_all();
        }
    }

    std::span<const PredictionInput> inputs_;
    bool useRgb_;
    std::vector<std::vector<float>> tensors_;
    std::vector<std::atomic<bool>> ready_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
};

}  // namespace

void ZoMLSession::Dispose() {
    if (Classification) Classification->Release();
    if (Decency) Decency->Release();
    Classification.reset();
    Decency.reset();
}

MLProcessor::~MLProcessor() = default;

std::pair<std::int32_t, float> ArgMax(std::span<const float> output) {
    if (output.empty()) return {-1, 0.0f};
    std::size_t best = 0;
    for (std::size_t i = 1; i < output.size(); ++i) {
        if (output[i] > output[best]) best = i;  // strictly greater: ties keep the lower index
    }
    return {static_cast<std::int32_t>(best), output[best]};
}

DecencyVerdict JudgeDecency(std::span<const float> output) {
    DecencyVerdict verdict;
    if (output.size() < 2) return verdict;
    verdict.valid = true;
    verdict.value = 1.0f - output[1];
    verdict.decent = verdict.value > MLProcessor::DECENCY_THRES;
    return verdict;
}

void MLProcessor::StartProcessor() {
    if (!MLCapabilityCheck::IS_CAPABLE_OF_ONNX) return;
    const bool hasClassifier = !ClassificationModel.empty();
    const bool hasDecency = !DecencyModel.empty();
    if (!hasClassifier && !hasDecency) return;
    const PredictionMode mode = hasClassifier && hasDecency ? PredictionMode::Both
                                : hasClassifier             ? PredictionMode::OnlyClassification
                                                            : PredictionMode::OnlyDecency;
    auto session = std::make_unique<ZoMLSession>();
    session->Configure(mode);
    const auto load = [](const platform::Bytes& bytes, const char* what) {
        auto loaded = platform::InferenceSession::Load(bytes);
        if (!loaded.session) LogHelper::Error(std::string("Could not load the ") + what + " model: " + loaded.error);
        return std::move(loaded.session);
    };
    if (hasClassifier) session->Classification = load(ClassificationModel, "classification");
    if (hasDecency) session->Decency = load(DecencyModel, "decency");
    session_ = std::move(session);
}

void MLProcessor::StopProcessor() {
    if (session_) {
        session_->Dispose();
        session_.reset();
    }
}

platform::RgbaImage MLProcessor::Render(std::span<const LineInformation> lines) {
    std::vector<LineInformation> copies = BitmapCreator::OrderedCopy(lines);
    // A canvas's strokes hold 0..1 of its width and height: back to the canvas's proportions,
    // or a square drawn on a 16:9 canvas would reach the model as a tall rectangle.
    for (LineInformation& line : copies) {
        const float aspect = line.IsNormalized && line.AspectRatio > 0.0f ? line.AspectRatio : 1.0f;
        for (SerializableV2& p : line.Points) p.x *= aspect;
        line.IsNormalized = false;
    }
    const auto box = LineMinMaxHelper::GetMinMax(copies);
    float side = box.LongerSide();
    if (!(side > 0.0f) || !std::isfinite(side)) side = 1.0f;
    // The drawing's box, centred, fills the square inside a margin that keeps the strokes'
    // width in the picture; y turns downwards.
    const float scale = static_cast<float>(IMAGE_SIZE - 2 * RENDER_MARGIN) / side;
    const float cx = (box.MinX + box.MaxX) / 2, cy = (box.MinY + box.MaxY) / 2, mid = IMAGE_SIZE / 2.0f;
    for (LineInformation& line : copies)
        for (SerializableV2& p : line.Points) p = {mid + (p.x - cx) * scale, mid - (p.y - cy) * scale};
    return BitmapCreator::Create(copies, {IMAGE_SIZE, IMAGE_SIZE}, false, BRUSH_FACTOR, BRUSH_FACTOR);
}

std::vector<float> MLProcessor::CreateArrayFromBitmap(const platform::RgbaImage& bitmap, bool useRgb) {
    const std::size_t channels = useRgb ? 3 : 1;
    const std::size_t count = std::size_t{bitmap.width} * bitmap.height;
    std::vector<float> array(count * channels);
    // Row-major, channel fastest: the order of the model's [1, height, width, channels] input.
    const std::uint8_t* p = bitmap.pixels.data();
    float* out = array.data();
    for (std::size_t i = 0; i < count; ++i, p += 4, out += channels) {
        if (p[3] == 0) {
            std::fill(out, out + channels, 255.0f);
        } else if (useRgb) {
            out[0] = static_cast<float>(p[0]);
            out[1] = static_cast<float>(p[1]);
            out[2] = static_cast<float>(p[2]);
        } else {
            out[0] = static_cast<float>(int{p[0]} + int{p[1]} + int{p[2]}) / 3.0f;
        }
    }
    return array;
}

platform::InferenceSession::RunResult MLProcessor::RunModel(platform::InferenceSession& session,
                                                            std::span<const float> tensor, std::span<const int> shape) {
    return session.Run(session.InputNames().front(), tensor, shape);
}

std::vector<PredictionResult> MLProcessor::Predict(std::span<const PredictionInput> inputs, PredictionMode mode) {
    std::vector<PredictionResult> results(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        results[i].AuthorIdx = inputs[i].AuthorIdx;
        results[i].DrawingId = inputs[i].DrawingId;
    }
    if (!session_) return results;
    session_->Configure(mode);
    const std::vector<int> shape = TensorShape();
    TensorPipeline tensors(inputs, UseRGB);
    auto classify = [&](std::size_t i) {
        const std::vector<float>& tensor = tensors.Wait(i);
        if (tensor.empty()) return;
        auto run = RunModel(*session_->Classification, tensor, shape);
        if (!run.Ok()) {
            LogHelper::Error("Classification of drawing " + std::to_string(inputs[i].DrawingId) +
                             " failed: " + run.error);
        } else if (!run.output.empty()) {
            std::tie(results[i].PredictionIdx, results[i].Confidence) = ArgMax(run.output);
        }
    };
    auto judge = [&](std::size_t i) {
        const std::vector<float>& tensor = tensors.Wait(i);
        if (tensor.empty()) return;
        auto run = RunModel(*session_->Decency, tensor, shape);
        const DecencyVerdict verdict = run.Ok() ? JudgeDecency(run.output) : DecencyVerdict{};
        if (!verdict.valid) {
            LogHelper::Error("Decency check of drawing " + std::to_string(inputs[i].DrawingId) +
                             " failed: " + (run.Ok() ? std::string("fewer than two outputs") : run.error));
        } else {
            results[i].Decent = verdict.decent;
            LogHelper::Debug("Image has a decency value of " + std::to_string(verdict.value));
        }
    };
    const bool classifying = session_->ClassificationAvailable(), judging = session_->DecencyAvailable();
    // The two models are separate sessions: with both, the decency check runs beside the
    // classifier on a thread of its own (each writes its own fields of a result).
    std::thread decency;
    if (classifying && judging) {
        try {
            decency = std::thread([&] {
                for (std::size_t i = 0; i < inputs.size(); ++i) judge(i);
            });
        } catch (const std::system_error&) {
            // No thread: the checks run beside the classifier on this one.
        }
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (tensors.Wait(i).empty()) {
            LogHelper::Warn("Drawing " + std::to_string(inputs[i].DrawingId) +
                            " could not be rendered for the classifier");
            continue;
        }
        if (classifying) classify(i);
        if (judging && !decency.joinable()) judge(i);
    }
    if (decency.joinable()) decency.join();
    return results;
}

SinglePrediction MLProcessor::Predict(std::span<const LineInformation> lines, PredictionMode mode) {
    SinglePrediction prediction;
    if (!session_) return prediction;
    const platform::RgbaImage bitmap = Render(lines);
    if (bitmap.Empty()) {
        LogHelper::Warn("A drawing could not be rendered for the classifier");
        return prediction;
    }
    session_->Configure(mode);
    const std::vector<float> tensor = CreateArrayFromBitmap(bitmap, UseRGB);
    const std::vector<int> shape = TensorShape();
    // Without a classifier result the label stays -1 (0 would name the first label).
    if (!session_->ClassificationAvailable()) {
        // Not asked for, or the model did not load.
    } else if (auto run = RunModel(*session_->Classification, tensor, shape); !run.Ok()) {
        LogHelper::Error("Classification failed: " + run.error);
    } else if (!run.output.empty()) {
        const auto [index, confidence] = ArgMax(run.output);
        prediction.LabelIdx = static_cast<std::int16_t>(index);
        prediction.Confidence = confidence;
    }
    if (session_->DecencyAvailable()) {
        auto run = RunModel(*session_->Decency, tensor, shape);
        const DecencyVerdict verdict = run.Ok() ? JudgeDecency(run.output) : DecencyVerdict{};
        if (verdict.valid) {
            prediction.Decent = verdict.decent;
            LogHelper::Debug("Image has a decency value of " + std::to_string(verdict.value));
        } else {
            LogHelper::Error("Decency check failed: " + (run.Ok() ? std::string("fewer than two outputs") : run.error));
        }
    }
    return prediction;
}

float MLProcessor::GetSpecificConfidence(std::span<const LineInformation> lines, int index) const {
    const platform::RgbaImage bitmap = Render(lines);
    auto loaded = platform::InferenceSession::Load(ClassificationModel);
    if (!loaded.session) {
        LogHelper::Error("Could not load the classification model: " + loaded.error);
        return 0.0f;
    }
    float confidence = 0.0f;
    if (!bitmap.Empty()) {
        const std::vector<int> shape = TensorShape();
        auto run = RunModel(*loaded.session, CreateArrayFromBitmap(bitmap, UseRGB), shape);
        if (!run.Ok()) {
            LogHelper::Error("Classification failed: " + run.error);
        } else if (index < 0 || static_cast<std::size_t>(index) >= run.output.size()) {
            LogHelper::Error("No classifier score for label " + std::to_string(index));
        } else {
            confidence = run.output[static_cast<std::size_t>(index)];
        }
    }
    loaded.session->Release();
    return confidence;
}

}  // namespace scrivora
