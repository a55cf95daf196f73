#pragma once
// The drawer or guesser figure of the presentation (and the starter of the vote box and
// the winner of the curation): a character with a task icon, a nick and a word, which
// slides in from 600 units below its place in 0.5 s and out again. Main thread only.
#include <optional>
#include <string>

#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

// The audience member whose word started a chain.
struct AudienceHead {
    std::string character;
    std::string nick;
    Platform service = Platform::None;
};

class ChainPresentationAvatar final : public platform::Component {
public:
    enum class IconType { None = 0, Draw = 1, Guess = 2 };
    static constexpr double MoveTime = 0.5;
    static float AnimationTime() { return static_cast<float>(MoveTime); }

    // Builds a figure of `size` under `parent`, its shown place centred at `centre`.
    static ChainPresentationAvatar& Build(platform::SceneObject& parent, const std::string& name,
                                          platform::Vector2 centre, platform::Vector2 size,
                                          const ChainPresentationServices& services);

    platform::Handle<platform::Label> Nick, Word, TaskIcon, StreamMemberName;
    platform::Handle<platform::Image> WordWrapperBG, StreamMemberIcon;
    platform::Handle<platform::SceneObject> NickWrapper, WordWrapper, WasRandomWordIndicator, StreamMemberWrapper,
        CharPlacer;
    bool CanBeStreamer = true;
    platform::Vector2 Offset_MoveStart{0, 600};

    void ConfigureAsDrawer(const PresentedPlayer& drawer, const std::string& wordToShow, bool wasRandomWord,
                           const std::optional<AudienceHead>& audience = std::nullopt);
    void ConfigureAsGuesser(const PresentedPlayer& guesser, const std::string& wordToShow, bool wasRandomWord);
    void SetAppearance(const PresentedPlayer& player, IconType icon, CharacterAnim anim);
    void Show(bool withAnim);
    void Hide(bool withAnim);
    platform::TimedStep ShowAsync();
    platform::TimedStep HideAsync();
    void SetNickActive(bool active);
    void SetWordActive(bool active);
    void InitMovementVars();
    void SetPositionImmediately(bool shown);

    const std::string& PlayerId() const { return playerId_; }
    bool IsShown() const { return shown_; }

private:
    platform::TimedStep Slide(platform::Vector2 from, platform::Vector2 to);

    const ChainPresentationServices* services_ = nullptr;
    std::string playerId_;
    bool initialised_ = false;
    bool shown_ = false;
    platform::Vector2 positionWhenShown_{}, positionWhenHidden_{};
    platform::StepHandle slide_;
};

}  // namespace scrivora
