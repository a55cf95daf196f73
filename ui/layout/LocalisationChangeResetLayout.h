#pragma once
// Flips every layout group of its subtree when the UI language changes (and on every
// enable): at once, then once at each of the next HowManyFlipFlops ends of frame. A new
// change abandons the unfinished series of the previous one.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/LayoutGroup.h"

namespace scrivora {

class LocalisationChangeResetLayout : public platform::Component {
public:
    // `languageChanged` is the client's Localisation::OnLanguageChanged; it outlives this.
    explicit LocalisationChangeResetLayout(platform::Event<>& languageChanged) : languageChanged_(languageChanged) {}

    int HowManyFlipFlops = 1;

    std::size_t GatheredGroupCount() const { return layoutGroups_.size(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { subscription_.Reset(); }

private:
    void OnLanguageChanged();
    platform::TimedStep FlipSeries();

    platform::Event<>& languageChanged_;
    platform::Event<>::Scoped subscription_;
    std::vector<platform::Handle<platform::LayoutGroup>> layoutGroups_;
    bool gathered_ = false;
};

}  // namespace scrivora
