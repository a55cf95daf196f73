#pragma once
// The layout of the feature vote overlay, built from the plain dialog widgets: a dim cover
// that blocks clicks, a panel with a question, one row per option, and Vote and Skip.
#include <string>
#include <vector>

#include "cosmetics/polls/FeatureVotingPrompt.h"

namespace scrivora {

class Localisation;

namespace platform {
class SceneObject;
}

struct FeatureVotingOptionSpec {
    std::string title;
    std::string analyticsIdentifier;
};

// Built under `parent` with the prompt's settings still to be filled; the prompt starts
// (and may open by itself) at the next frame.
FeatureVotingPrompt* BuildFeatureVotingPanel(platform::SceneObject& parent, FeatureVotingServices services,
                                             const std::string& question,
                                             const std::vector<FeatureVotingOptionSpec>& options,
                                             const Localisation& loc);

}  // namespace scrivora
