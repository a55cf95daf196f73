// ML: machine learning. Evaluates the ML match's accolades from the shared steps.
#include "match/accolades/parsing/MLAccoladeParser.h"

#include "match/accolades/parsing/AccoladeEvaluationEntry.h"

namespace scrivora {

// Collects the reports of an ML match into per-player records and, at match end, runs the chat,
// drawing and timing steps over them. Reports must be merged before the evaluation, which reads
// only what the records hold by then.
void MLAccoladeParser::PersistClientData(const std::string& playerId, std::int32_t drawingId,
                                         const AccoladeMessages::ClientAccoladeData& clientData) {
    CommonAccoladeParser::PersistClientData(records_.Get(playerId), drawingId, clientData, {.speedDrawer = true});
}

void MLAccoladeParser::EvaluateDataOnGameEnd(RoundManager& mlRM) {
    Evaluate(AccoladeMatchView::Of(mlRM), AccoladeSourcesOf(mlRM));
}

std::optional<std::string> MLAccoladeParser::Evaluate(const AccoladeMatchView& view, const AccoladeSources& sources) {
    return RunAccoladeSteps({
        [&]() -> std::optional<std::string> {
            CommonAccoladeParser::EvaluateChat(sources);
            return std::nullopt;
        },
        [&]() -> std::optional<std::string> {
            // Runs before the timing step, so a failure here also drops the timing accolades,
            // while chat candidates stay.
            CommonAccoladeParser::EvaluateDrawings(view, sources, records_.Common(), true);
            return std::nullopt;
        },
        [&]() -> std::optional<std::string> {
            // Created anew for each evaluation, so holders of an earlier run cannot carry over.
            // Every record must be fed before Emit.
            CommonAccoladeParser::TimingStep timing;
            records_.ForEach([&](const std::string& id, PlayerPersistedData& record) { timing.Feed(id, record); });
            timing.Emit(view, sources, records_.Common());
            return std::nullopt;
        },
    });
}

}  // namespace scrivora
