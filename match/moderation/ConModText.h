#pragma once
// ConMod: content moderation.
// A moderated text: sits in front of a label that shows another player's text. While text
// moderation applies and the text has not been accepted, the label shows one "*" per
// UTF-16 code unit instead, and the recolour targets take their irregular colour.
// Pointing at it shows the real text in the moderation panel; accepting it (UnblockText)
// greenlights the text for the rest of the run, which releases every element showing an
// equal text. A blank text is never blocked. The text is always shown as plain text: a
// peer's markup is never interpreted. The scene binds HoverEnter, HoverExit and
// UnblockText to the element's pointer and button events. It takes its client's match
// context at construction: the accepted texts, the manager and the safety options are its.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ContentModerationManager;
class MatchContext;

struct GraphicTextColorElement {
    platform::Handle<platform::Graphic> TargetToColor;
    platform::Color IrregularColor = platform::Color::White();
    platform::Color NormalColor = platform::Color::White();
};

struct GraphicTextSpriteElement {
    platform::Handle<platform::Image> Target;
    std::shared_ptr<const platform::Sprite> Irregular;
    std::shared_ptr<const platform::Sprite> Normal;
};

class ConModText : public platform::Component {
public:
    explicit ConModText(MatchContext& match) : match_(&match) {}
    // A text outside any match (a stage built on its own in a test): shown as is.
    ConModText() : Passthrough(true) {}

    // Show texts unmoderated.
    bool Passthrough = false;
    platform::Handle<platform::Label> TargetText;
    std::vector<GraphicTextColorElement> RecolorTargets;

    bool IsBlocked() const { return isBlocked_; }
    bool CurrentlyHasFocus() const { return hasFocus_; }
    const std::string& StoredText() const { return storedText_; }

    // Shows `text`, masked while moderation applies and it is not accepted yet.
    void SetText(const std::string& text);
    // Accepts the shown text (only while blocked).
    virtual void UnblockText();
    virtual void SetBlockedText(const std::string& text);
    void HoverEnter();
    void HoverExit();
    // Unblocks when the stored text has been accepted elsewhere.
    void CheckTextAgain();

    // One "*" per UTF-16 code unit of `text`.
    static std::string GetObfuscated(std::string_view text);

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void ShowOnLabel(const std::string& text);
    void Recolor(bool irregular);
    // A text shown unmasked by SetText: the normal look (an element blocked before must
    // not keep its irregular look).
    virtual void ShownNormally() {}

private:
    // The client's manager; null while none exists.
    ContentModerationManager* Manager() const;

    MatchContext* match_ = nullptr;
    std::string storedText_;
    bool isBlocked_ = false;
    bool hasFocus_ = false;
    platform::Handle<ContentModerationManager> listenedManager_;
    platform::SubscriptionId greenlitSub_ = 0;
};

// A moderated text whose images change their sprite with it as well.
class ConModTextImage final : public ConModText {
public:
    using ConModText::ConModText;

    std::vector<GraphicTextSpriteElement> RespriteTargets;

    void UnblockText() override;
    void SetBlockedText(const std::string& text) override;

protected:
    void ShownNormally() override { Resprite(false); }

private:
    void Resprite(bool irregular);
};

}  // namespace scrivora
