#pragma once
// The accolade slides, the second stage of the ending. Desktop (EndingAccoladeManager): a
// column of business cards (a player's accolade) each followed by the player's start-word
// drawings, scrolling up by itself from below the screen and starting over when it has
// passed; a content of fewer than 4 items stands still, spaced by its size. Phones
// (EndingAccoladeManager_M): one page per connected awarded player, with arrows, and on
// the page (EndingAccoladeDisplay_M) a strip of all the player's drawings that slides
// one picture per arrow press. Built in code by BuildAccolades; main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "match/ending/EndingHooks.h"
#include "match/ending/EndingPlayerInfo.h"
#include "match/ending/slides/SlidePlan.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// A card of the desktop scroller.
struct EndingBusinessCard {
    platform::Handle<platform::SceneObject> Root;
    platform::Handle<platform::Label> PlayerNickRichText;
    platform::Handle<platform::Label> PlayerAddtlText;
    platform::Handle<platform::Image> CardBG;

    // The nick, then the title in bold, a line break and the description.
    void Configure(const std::string& nick, const std::string& title, const std::string& description);
    void SetIsRaycastTarget(bool on);
};

class EndingAccoladeManager_Abstract : public platform::Component {
public:
    explicit EndingAccoladeManager_Abstract(EndingHooks& hooks) : hooks_(hooks) {}
    virtual void SetUpAccolades(const std::vector<EndingPlayerInfo>& infos) = 0;
    virtual void StartScrolling() {}

protected:
    // Title and description of an entry's accolade for a nick; a favourite-drawer value (an
    // account id) is shown as that player's display-safe name.
    std::pair<std::string, std::string> TitleAndDesc(const EndingPlayerInfo& entry, const std::string& nick) const;

    EndingHooks& hooks_;
};

class EndingAccoladeManager final : public EndingAccoladeManager_Abstract {
public:
    using EndingAccoladeManager_Abstract::EndingAccoladeManager_Abstract;

    float ScrollSpeed = 60;                         // units per second
    platform::Vector2 ScrollStartOffset{0, -1250};  // the content starts below the screen
    platform::Handle<platform::RectTransform> ContentContainer;

    void SetUpAccolades(const std::vector<EndingPlayerInfo>& infos) override;
    void StartScrolling() override;

    const std::vector<EndingBusinessCard>& ActiveCards() const { return cards_; }
    // The pictures' frames, each with its drawing.
    const std::vector<std::pair<platform::Handle<platform::SceneObject>, EndingDrawing>>& ActiveDrawings() const {
        return drawings_;
    }
    bool Scrolling() const { return scrolling_; }
    bool Recycling() const { return recycling_; }
    bool Still() const { return still_; }
    bool PicturesDraggable() const { return draggable_; }
    std::size_t ContentItems() const;

protected:
    void OnUpdate() override;

private:
    EndingBusinessCard AddBusinessCard(const std::string& name, const std::string& nick, const std::string& character,
                                       const std::string& title, const std::string& description);
    void SpawnDrawing(const std::string& nick, const EndingDrawing& drawing, bool isLocal);
    void Relayout();

    std::vector<EndingBusinessCard> cards_;
    std::vector<std::pair<platform::Handle<platform::SceneObject>, EndingDrawing>> drawings_;
    bool scrolling_ = false, recycling_ = false, still_ = false, draggable_ = false;
    double untilRecycling_ = 0;
    float contentHeight_ = 0;
    float paddingTop_ = 20, spacing_ = 24;
};

class EndingAccoladeDisplay_M final : public platform::Component {
public:
    explicit EndingAccoladeDisplay_M(EndingHooks& hooks) : hooks_(hooks) {}

    platform::Handle<platform::Label> Nick, AccoladeTitle, AccoladeDesc;
    platform::Handle<platform::SceneObject> CharacterArea;
    platform::Handle<platform::RectTransform> ImageHost;
    platform::Handle<platform::Button> PrevButton, NextButton;
    float PictureWidth = 300, PictureSpacing = 20;
    bool SoloLayout = false;

    void Display(const EndingPlayerInfo& entry, const std::string& title, const std::string& description);
    void Next();
    void Prev();
    void SetSolo() { SoloLayout = true; }
    const SlideStrip& Strip() const { return strip_; }
    std::size_t Pictures() const { return pictures_.size(); }

protected:
    void OnUpdate() override;

private:
    void CheckButtons();

    EndingHooks& hooks_;
    SlideStrip strip_;
    std::vector<platform::Handle<platform::SceneObject>> pictures_;
};

class EndingAccoladeManager_M final : public EndingAccoladeManager_Abstract {
public:
    using EndingAccoladeManager_Abstract::EndingAccoladeManager_Abstract;

    platform::Handle<platform::SceneObject> NormalBG, SoloBG, PageDisplay;
    platform::Handle<platform::Button> PrevButton, NextButton;
    platform::Handle<EndingAccoladeDisplay_M> Displayer;

    void SetUpAccolades(const std::vector<EndingPlayerInfo>& infos) override;
    void Next();
    void Previous();
    void OnSelectionChange(std::size_t idx, bool last);

    const std::vector<EndingPlayerInfo>& Pages() const { return infos_; }
    std::size_t CurrentPage() const { return current_; }
    bool Solo() const { return solo_; }

private:
    void SetSolo();

    std::vector<EndingPlayerInfo> infos_;
    std::size_t current_ = 0;
    bool solo_ = false;
};

// Builds the slides' objects under `parent` (the desktop or the phone layout).
EndingAccoladeManager_Abstract& BuildAccolades(platform::SceneObject& parent, EndingHooks& hooks);

}  // namespace scrivora
