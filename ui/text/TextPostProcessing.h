#pragma once
// Small components that adjust a label after its localised text was written: appending
// a second translated or a fixed string, rewriting the size tags to one font size, and
// choosing the alignment by whether the text wraps; and pluggable text rewrite steps.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "ui/text/LocalizeStringEvent.h"
#include "ui/text/TextChangeRouter.h"

namespace scrivora {

// Label = the event's string, Between, then PostFix, both resolved now.
class AddLocAfterLoc : public platform::Component {
public:
    platform::Handle<platform::Label> Text;
    platform::Handle<LocalizeStringEvent> LocEvent;
    LocalizedText PostFix;
    std::string Between = " ";

    void Add();

protected:
    void OnEnabled() override;
    void OnDisabled() override { subscription_.Reset(); }

private:
    platform::Event<const std::string&>::Scoped subscription_;
};

// Label = the event's string followed by a fixed PostFix.
class AddStringAfterLoc : public platform::Component {
public:
    platform::Handle<platform::Label> Text;
    platform::Handle<LocalizeStringEvent> LocEvent;
    std::string PostFix;

    void Add();

protected:
    void OnEnabled() override;
    void OnDisabled() override { subscription_.Reset(); }

private:
    platform::Event<const std::string&>::Scoped subscription_;
};

// Rewrites every opening size tag ("size=N") of the label to FontSize.
class ChangeFontSizeInLocalisation : public platform::Component {
public:
    int FontSize = 0;
    platform::Handle<LocalizeStringEvent> LocaliseStringEvent;
    platform::Handle<platform::Label> TextTarget;

    void PerformUpdate();
    // The rewrite on its own.
    static std::string RewriteSizeTags(const std::string& text, int fontSize);

protected:
    void OnCreated() override;
    void OnEnabled() override { PerformUpdate(); }
    void OnDestroyed() override { subscription_.Reset(); }

private:
    platform::Event<const std::string&>::Scoped subscription_;
};

// Alignment by wrapping: one alignment while the label fits on one line, another when it
// wraps (or overflows), applied only once auto-sizing reached its minimum by default.
class ChangeTextAlignmentByWrapping : public platform::Component {
public:
    // `texts` is the client's text-change router; it outlives this component.
    explicit ChangeTextAlignmentByWrapping(TextChangeRouter& texts) : texts_(texts) {}

    struct Alignment {
        platform::HorizontalAlignment horizontal = platform::HorizontalAlignment::Left;
        platform::VerticalAlignment vertical = platform::VerticalAlignment::Top;
    };
    platform::Handle<platform::Label> targetText;
    Alignment alignmentOptionsNoWrap;
    Alignment alignmentOptionsWrap;
    bool CheckVertical = false;
    bool CheckHorizontal = true;
    bool CheckLineCount = true;
    bool ApplyOnlyWhenMinimumAutosizeFont = true;
    bool DoFlipFlopAfterwards = true;
    bool RecheckOneFrameLater = true;

    // Checks the font-size condition, then applies.
    void OnTextChange();
    // Applies the alignment without the font-size condition.
    void Perform();

protected:
    void OnEnabled() override;
    void OnDisabled() override { subscription_.Reset(); }

private:
    void Apply();
    TextChangeRouter& texts_;
    TextChangeRouter::Registration subscription_;
};

class TextPostProcessor : public platform::Component {
public:
    virtual std::string ProcessText(const std::string& text) = 0;
};

class TextPostProcessorAddPostfix : public TextPostProcessor {
public:
    std::string Postfix;
    std::string ProcessText(const std::string& text) override { return text + Postfix; }
};

}  // namespace scrivora
