#pragma once
// Judges a vector drawing on the device: rasterises its strokes into a 256 x 256 picture,
// turns the picture into a [1, 256, 256, channels] float tensor (channels last, values 0 to
// 255, white background) and runs up to two models on it: the label classifier (its output
// index is a label of LabelDictionary; the highest score wins, ties to the lowest index) and
// the decency model (decent when 1 - out[1] > 0.3).
//
// The models are loaded once when the component starts, and only when the device passed the
// capability probe (MLCapabilityCheck). Every call is synchronous; main thread only.
//
// No prediction is ever made up: a drawing that cannot be rendered, a processor without a
// session and an inference error all give the label index -1 (label 0 is a real label) and
// leave the drawing decent. An error in one drawing of a list leaves the others predicted.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/codec/ProtoFields.h"
#include "platform/codec/RgbaImage.h"
#include "platform/inference/InferenceSession.h"
#include "platform/runtime/Component.h"

namespace scrivora {

enum class PredictionMode : std::int32_t { OnlyClassification = 0, OnlyDecency = 1, Both = 2 };

struct PredictionInput {
    std::uint8_t AuthorIdx = 0;
    std::int32_t DrawingId = 0;
    std::vector<LineInformation> Lines;
};

struct PredictionResult {
    std::uint8_t AuthorIdx = 0;
    std::int32_t DrawingId = 0;
    std::int32_t PredictionIdx = -1;  // -1: no prediction
    float Confidence = 1.0f;
    bool Decent = true;
};

// One drawing's verdict from the single-drawing Predict.
struct SinglePrediction {
    std::int16_t LabelIdx = -1;
    float Confidence = 0.0f;
    bool Decent = true;
};

// The loaded models and the mode of the current calls.
class ZoMLSession {
public:
    std::unique_ptr<platform::InferenceSession> Classification;
    std::unique_ptr<platform::InferenceSession> Decency;

    bool ClassificationAvailable() const {
        return Classification && (mode_ == PredictionMode::OnlyClassification || mode_ == PredictionMode::Both);
    }
    bool DecencyAvailable() const {
        return Decency && (mode_ == PredictionMode::OnlyDecency || mode_ == PredictionMode::Both);
    }
    void Configure(PredictionMode mode) { mode_ = mode; }
    PredictionMode Mode() const { return mode_; }
    void Dispose();

private:
    PredictionMode mode_ = PredictionMode::Both;
};

class MLProcessor : public platform::Component {
public:
    static constexpr int IMAGE_SIZE = 256;
    static constexpr float DECENCY_THRES = 0.3f;
    // Pixels kept free round the drawing, and stroke pixels per brush size unit.
    static constexpr int RENDER_MARGIN = 16;
    static constexpr float BRUSH_FACTOR = 0.5f;

    // Settings, filled before the component starts.
    platform::Bytes ClassificationModel;  // may be empty
    platform::Bytes DecencyModel;         // may be empty
    bool UseRGB = true;                   // three colour channels, else one grey channel
    // Only channels last is built: the raster and the tensor are always [row, column, channel].
    bool ChannelsFirst = false;

    ~MLProcessor() override;

    // Loads the models (when the device is capable); the component does this when it starts.
    void StartProcessor();
    // Releases the models.
    void StopProcessor();
    bool HasSession() const { return session_ != nullptr; }
    const ZoMLSession* Session() const { return session_.get(); }

    // One result per input, in input order. Sets the session's mode for later calls too.
    std::vector<PredictionResult> Predict(std::span<const PredictionInput> inputs, PredictionMode mode);
    // One drawing: (label index, confidence, decent). The label is -1 and the confidence 0
    // when no classifier result exists (not in `mode`, not loaded, failed or empty).
    SinglePrediction Predict(std::span<const LineInformation> lines, PredictionMode mode);
    // The classifier's score of one label for a drawing, from a session made for this call.
    // 0 when the drawing cannot be rendered, the model fails or the index is outside it.
    float GetSpecificConfidence(std::span<const LineInformation> lines, int index) const;

    // The drawing as the models see it: white background, its box in the canvas's proportions
    // centred in the square inside RENDER_MARGIN. The model maker trains on these pictures.
    static platform::RgbaImage Render(std::span<const LineInformation> lines);
    // The raster array [height, width, channels] of a bitmap, flattened row, column, channel.
    static std::vector<float> CreateArrayFromBitmap(const platform::RgbaImage& bitmap, bool useRgb);
    static float AtPos(std::span<const float> array, int width, int channels, int row, int column, int channel) {
        return array[(static_cast<std::size_t>(row) * width + column) * channels + channel];
    }

protected:
    void OnStarted() override { StartProcessor(); }
    void OnDestroyed() override { StopProcessor(); }

private:
    int Channels() const { return UseRGB ? 3 : 1; }
    std::vector<int> TensorShape() const { return {1, IMAGE_SIZE, IMAGE_SIZE, Channels()}; }
    static platform::InferenceSession::RunResult RunModel(platform::InferenceSession& session,
                                                          std::span<const float> tensor, std::span<const int> shape);

    std::unique_ptr<ZoMLSession> session_;
};

// The classifier's verdict on an output vector: the first index of the maximum and the
// maximum; (-1, 0) for an empty vector.
std::pair<std::int32_t, float> ArgMax(std::span<const float> output);
// Decent when 1 - out[1] > DECENCY_THRES, computed in float; `valid` is false for an output
// of fewer than two values.
struct DecencyVerdict {
    bool valid = false;
    bool decent = true;
    float value = 0.0f;  // 1 - out[1]
};
DecencyVerdict JudgeDecency(std::span<const float> output);

}  // namespace scrivora
