#pragma once
// The neon word sign above the Sync canvas: the drawer sees the word, everyone else one
// placeholder per letter and the letter count, and at round end the word in the colour of
// the result. Its text is moderated (ConModTextImage), except the placeholders. The sign
// of the running scene publishes itself when created; Instance() is a weak handle.
// Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "match/moderation/ConModText.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

struct SyncStageServices;
namespace SyncModeMessages {
struct WordInfo;
}

class NeonSign final : public platform::Component {
public:
    // Words of this many letters and more show "." in place of "_".
    static constexpr int kLongWordLength = 21;
    static constexpr float kClipVolume = 0.5f;

    static NeonSign* Instance();
    // Where the sign hangs: at the top in the middle of the stage; on phones above the
    // canvas in the left half of the screen (the audience grid takes the right half).
    static constexpr platform::Vector2 kStageCentre{0, 300};
    static constexpr platform::Vector2 kPhoneCentre{-325, 312};
    // Builds the sign under `parent` at `centre`, hidden. `services` outlives it.
    static NeonSign& Build(platform::SceneObject& parent, const SyncStageServices& services,
                           platform::Vector2 centre = kStageCentre);

    platform::Handle<platform::Image> BG;
    platform::Handle<ConModTextImage> Text;
    std::shared_ptr<const platform::Sprite> Normal, Incorrect, Correct, Twitch, ModerateCorrect, ModerateIncorrect;
    platform::Color CorrectColor{0.45f, 1.0f, 0.5f, 1}, IncorrectColor{1.0f, 0.42f, 0.42f, 1};
    std::string CorrectClip = "sync_sign_correct", PartialCorrectClip = "sync_sign_partial",
                IncorrectClip = "sync_sign_incorrect";

    void SetNormal();
    void SetTwitch();
    void SetPartialCorrect();
    void SetCorrect();
    void SetIncorrect();
    // The word's shape: `wordLength` letters without blanks, blanks at `spaces` (positions
    // in the trimmed word, ascending).
    void SetWordInfo(std::uint8_t wordLength, const std::deque<std::uint8_t>& spaces);
    void SetWordInfo(const SyncModeMessages::WordInfo& info);
    // The text through moderation.
    void SetText(const std::string& text);
    void Hide();

    bool IsShown() const;
    // What the sign's label shows.
    std::string ShownText() const;

    // The placeholder string of SetWordInfo: "{0} ({1})" with the shape and the count.
    static std::string Placeholders(std::uint8_t wordLength, const std::deque<std::uint8_t>& spaces);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Show();
    void SetTargetSprites(const std::shared_ptr<const platform::Sprite>& normal,
                          const std::shared_ptr<const platform::Sprite>& blocked);
    void SetTextColour(platform::Color colour);

    const SyncStageServices* services_ = nullptr;
};

}  // namespace scrivora
