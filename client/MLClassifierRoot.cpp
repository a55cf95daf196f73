// Loads the ML judge's labels, capability probe and classifier once from the shipped models and
// answers the ML match's questions.
#include "client/MLClassifierRoot.h"

#include <cstdlib>
#include <exception>

#include "core/log/LogHelper.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

// Reads the models, probes the device once and starts the classifier only if the probe allows it.
// Drawings are judged only while the processor has a session; without one, or when a prediction
// throws, Classify and IsDecent give a fixed answer instead. An unreadable model becomes empty
// bytes and a warning, so start-up goes on.
platform::Bytes Read(const std::filesystem::path& path) {
    platform::Bytes bytes;
    if (!platform::FileHelper::ReadBytes(path, bytes).Ok()) {
        LogHelper::Warn("The ML model " + path.string() + " could not be read");
        bytes.clear();
    }
    return bytes;
}

}  // namespace

std::filesystem::path MLClassifierRoot::ModelsFolder(const std::filesystem::path& assets) {
    // A variable that is set but empty counts as unset; a filled one wins without a look at
    // whether the folder holds models.
    if (const char* env = std::getenv("SCRIVORA_ML_MODELS_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    // With `ec` a failing lookup gives false instead of throwing, and so counts as not found.
    if (std::filesystem::exists(assets / "ml" / "classifier.onnx", ec)) return assets / "ml";
#ifdef SCRIVORA_BUILD_ML_MODELS_DIR
    return SCRIVORA_BUILD_ML_MODELS_DIR;
#else
    return assets / "ml";
#endif
}

MLClassifierRoot::MLClassifierRoot(const std::filesystem::path& assets, platform::KeyValueStore& preferences,
                                   const StringTableDatabase& texts, DesignEvents& design)
    : labels(texts), check_(preferences, design) {
    platform::Bytes list;
    if (platform::FileHelper::ReadBytes(assets / "ml" / "labels.txt", list).Ok()) {
        labels.Load(std::string(list.begin(), list.end()));
    } else {
        LogHelper::Error("The ML label list did not load from " + (assets / "ml" / "labels.txt").string());
    }
    models_ = ModelsFolder(assets);
    check_.ONNXModel = Read(models_ / "probe.onnx");
    // Without a probe model nothing runs here, and the flag tested next keeps the value it already
    // had.
    if (!check_.ONNXModel.empty()) check_.RunNow();
    if (!MLCapabilityCheck::IS_CAPABLE_OF_ONNX) {
        LogHelper::Warn("This device runs the ML mode without a classifier");
        // Only the classifier is skipped: the labels are loaded above, so Hooks can still offer
        // word picks.
        return;
    }
    StartClassifier();
}

void MLClassifierRoot::StartClassifier() {
    processor_.ClassificationModel = Read(models_ / "classifier.onnx");
    processor_.DecencyModel = Read(models_ / "decency.onnx");
    processor_.StartProcessor();
}

void MLClassifierRoot::PerformCheck() {
    check_.PerformCheck();
    // The session test keeps a repeated check from starting a running classifier again.
    if (MLCapabilityCheck::IS_CAPABLE_OF_ONNX && !processor_.HasSession()) StartClassifier();
}

MLClassifierRoot::~MLClassifierRoot() { processor_.StopProcessor(); }

// The hooks hold `this` and must not outlive it. What is offered is fixed at this call: hooks
// taken before PerformCheck loads a classifier stay without `classify`.
MLModeHooks MLClassifierRoot::Hooks() {
    MLModeHooks hooks;
    if (processor_.HasSession())
        hooks.classify = [this](const MLDrawingInput& input) {
            const SinglePrediction p = processor_.Predict(input.Lines, PredictionMode::OnlyClassification);
            // A negative label gets full confidence whatever the model said: -1 at 0.3 becomes
            // {-1, 1.0}, while 12 at 0.8 stays {12, 0.8}.
            return MLVerdict{p.LabelIdx, p.LabelIdx < 0 ? 1.0f : p.Confidence};
        };
    if (labels.Initialised()) {
        hooks.easyLabel = [this](const std::set<std::int16_t>& exclude) { return labels.GetEasyLabel(exclude); };
        hooks.difficultLabel = [this](const std::set<std::int16_t>& exclude) {
            return labels.GetDifficultLabel(exclude);
        };
    }
    return hooks;
}

std::int16_t MLClassifierRoot::Classify(const std::vector<LineInformation>& lines) {
    if (!processor_.HasSession()) return -1;
    try {
        return processor_.Predict(lines, PredictionMode::OnlyClassification).LabelIdx;
    } catch (const std::exception& e) {
        LogHelper::Warn(std::string("A drawing could not be classified: ") + e.what());
        return -1;
    }
}

bool MLClassifierRoot::IsDecent(const std::vector<LineInformation>& lines) {
    if (!processor_.HasSession()) return true;
    try {
        return processor_.Predict(lines, PredictionMode::OnlyDecency).Decent;
    } catch (const std::exception& e) {
        // Not judged: not shown.
        LogHelper::Warn(std::string("A drawing's decency could not be judged: ") + e.what());
        return false;
    }
}

std::string MLClassifierRoot::LabelText(std::int16_t label, bool withPrefix) const {
    // Without a list the number itself is shown, label 7 as "label 7", and `withPrefix` has no
    // effect.
    if (!labels.Initialised()) return "label " + std::to_string(label);
    return labels.GetLocalisedLabel(label, withPrefix);
}

std::string MLClassifierRoot::LabelPrefix(std::int16_t label) const {
    return labels.Initialised() ? labels.GetPrefix(label) : std::string();
}

}  // namespace scrivora
