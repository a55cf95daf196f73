// Connects the safety seams: the device capability probe and a decency judge that asks the
// classifier again only when a drawing changed.
#include "client/SafetyWiring.h"

#include <memory>
#include <vector>

#include "app/ClientApp.h"
#include "client/MLClassifierRoot.h"
#include "match/MatchContext.h"
#include "match/moderation/ModerationStore.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"

namespace scrivora {
namespace {

// The classifier judges the whole drawing again on every question: it has no incremental
// mode, and a moderated drawing is asked about only when it changed.
class ClassifierDecencyJudge final : public DecencyJudge {
public:
    explicit ClassifierDecencyJudge(std::function<MLClassifierRoot*()> classifier)
        : classifier_(std::move(classifier)) {}

    void Restart(std::span<const LineInformation> lines) override { lines_.assign(lines.begin(), lines.end()); }
    void Append(std::span<const LineInformation> lines) override {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
    }
    bool Decent() override {
        MLClassifierRoot* judge = classifier_();
        // Gone since the judge was made: not judged, so not shown.
        return judge != nullptr && judge->IsDecent(lines_);
    }

private:
    std::function<MLClassifierRoot*()> classifier_;
    std::vector<LineInformation> lines_;
};

}  // namespace

void ConnectSafety(MatchContext& match, ClientApp& app, std::function<MLClassifierRoot*()> classifier) {
    match.Safety().isCapableOfOnnx = [] { return MLCapabilityCheck::IS_CAPABLE_OF_ONNX; };
    // A judge only while a classifier is loaded: without one a drawing waits for the
    // player's own decision instead of passing as decent.
    match.Moderation().decencyJudge = [classifier]() -> std::unique_ptr<DecencyJudge> {
        MLClassifierRoot* judge = classifier();
        if (judge == nullptr || !judge->HasClassifier()) return nullptr;
        return std::make_unique<ClassifierDecencyJudge>(classifier);
    };
    match.Round().hooks.design = &app.Client().Design();
}

}  // namespace scrivora
