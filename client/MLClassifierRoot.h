#pragma once
// One client's on-device judge of the ML mode: the label list, the capability probe and
// the classifier, loaded once from the shipped models, and what the ML match asks of them
// (the host's classification and word picks, the screens' label texts).
//
// The models are read from $SCRIVORA_ML_MODELS_DIR, else the assets folder's ml/, else the
// build's assets/ml/ where the model maker writes them; the label list from the assets
// folder's ml/labels.txt. A device that fails the probe, or finds no model, runs the ML
// mode without a classifier (its host then scores nobody). Main thread of the client only.
#include <filesystem>
#include <functional>
#include <string>

#include "core/DesignEvents.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "modes/ai/ml/MLModeHooks.h"

namespace scrivora {

class MLClassifierRoot {
public:
    MLClassifierRoot(const std::filesystem::path& assets, platform::KeyValueStore& preferences,
                     const StringTableDatabase& texts, DesignEvents& design);
    ~MLClassifierRoot();
    MLClassifierRoot(const MLClassifierRoot&) = delete;
    MLClassifierRoot& operator=(const MLClassifierRoot&) = delete;

    // The folder the models are read from.
    static std::filesystem::path ModelsFolder(const std::filesystem::path& assets);

    // The host's classification (empty without a loaded classifier) and word picks.
    MLModeHooks Hooks();
    std::string LabelText(std::int16_t label, bool withPrefix) const;
    std::string LabelPrefix(std::int16_t label) const;
    bool HasClassifier() const { return processor_.HasSession(); }
    // Whether the capability probe passed on this device.
    bool Capable() const { return MLCapabilityCheck::IS_CAPABLE_OF_ONNX; }
    // The settings menu's manual check: probes when start-up did not (a crash tag was
    // found), and loads the classifier once the device turns out capable.
    void PerformCheck();
    // One drawing on the device: its label (-1 without a classifier) and its decency flag
    // (decent without one).
    std::int16_t Classify(const std::vector<LineInformation>& lines);
    bool IsDecent(const std::vector<LineInformation>& lines);

    LabelDictionary labels;

private:
    void StartClassifier();

    std::filesystem::path models_;
    MLCapabilityCheck check_;
    MLProcessor processor_;
};

}  // namespace scrivora
