#pragma once
// A player's head beside a prompt or in a header bubble: a disc in the character's colour
// (grey when shown uncoloured) with the nick under it; the own head shows no nick. The
// character art itself comes with the cosmetics through the composition root; this is the
// plain look every client can draw. Main thread only.
#include <string>

#include "match/prompts/PromptServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class PromptHeadView final : public platform::Component {
public:
    platform::Handle<platform::Image> Disc;
    platform::Handle<platform::Label> Nick;

    void Show(const PromptHead& head, bool coloured, bool isSelf);
    // Fades to coloured or grey (at once: the plain look has no transition).
    void TransitionTo(bool coloured);
    void Hide();
    bool Coloured() const { return coloured_; }
    const PromptHead& Head() const { return head_; }

    // Builds a head under `parent` at `centre` with a disc of `size` pixels; its nick is
    // moderated through `match` (none: shown unmasked).
    static PromptHeadView* Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                 float size, MatchContext* match);

private:
    void Paint();
    MatchContext* match_ = nullptr;
    PromptHead head_;
    bool coloured_ = true;
};

}  // namespace scrivora
