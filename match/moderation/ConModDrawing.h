#pragma once
// ConMod: content moderation.
// A moderated drawing: sits in front of a view of another player's drawing. While image
// moderation applies and the drawing has not been accepted, the drawing is hidden and a
// warning sign shows instead. Pointing at it shows the drawing in the moderation panel;
// accepting it (UnblockDrawing) greenlights exactly these line objects for the rest of
// the run, which releases every element showing the same objects. With EnableReblock an
// accepted drawing that keeps changing stays shown (judged by the decency classifier when
// that is in use) and the re-block control hides it again.
// A drawing that grows stroke by stroke is handed over with AddLines: the cover extends
// its key and its decency verdict by the new lines alone, so each hand-over costs the
// new strokes and not the whole drawing, with the result of setting the whole drawing.
// The scene binds HoverEnter, HoverExit, UnblockDrawing and ReblockDrawing to the
// element's pointer and button events. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "drawing/LineInformation.h"
#include "match/moderation/DrawingKey.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace scrivora {

class ContentModerationManager;
class DecencyJudge;
class MatchContext;
class ModerationStore;

class ConModDrawing : public platform::Component {
public:
    explicit ConModDrawing(MatchContext& match);
    ~ConModDrawing() override;

    // Warning sprites: not pointed at, pointed at.
    std::shared_ptr<const platform::Sprite> OutHover, OnHover;
    platform::Handle<platform::SceneObject> LineContainer;
    platform::Handle<platform::SceneObject> PixelArtContainer;
    // The object holding the pixel canvas inside PixelArtContainer: when set, blocking a
    // pixel drawing switches off only it.
    platform::Handle<platform::SceneObject> PixelArtCanvas;
    bool EnableReblock = false;
    platform::Handle<platform::SceneObject> ReblockListener;
    platform::Handle<platform::Image> WarningSign;

    bool IsBlocked() const { return isBlocked_; }
    bool LastImageIsPixelArt() const { return lastImageIsPixelArt_; }
    bool SkipAutoBlockOnNextUpdate() const { return skipAutoBlock_; }
    bool CurrentlyHasFocus() const { return hasFocus_; }
    // The lines last set and added since (a copy for the panel and the classifier) and
    // the key of the caller's line objects, taken when they were handed over.
    const std::vector<LineInformation>& StoredDrawing() const { return stored_; }
    std::int32_t StoredKey() const { return key_.Value(); }
    platform::SceneObject* RelevantContainer() const;

    // An empty list changes nothing.
    void SetLines(const std::vector<LineInformation>& lines, bool forceBlockImage = false);
    // Appends lines to the drawing held: the same as setting the whole drawing again (the
    // line objects handed over before, then these). With nothing held yet it sets them.
    // An empty list changes nothing.
    void AddLines(std::span<const LineInformation> lines, bool forceBlockImage = false);
    void BlockDrawing();
    virtual void UnblockDrawing();
    // For screens that clear or hide their drawing view (desktop only).
    void Disable(bool reenableContainer);
    void ReblockDrawing();
    void ResetReblock();
    void HoverEnter();
    void HoverExit();
    void CheckImageAgain();

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Take(std::span<const LineInformation> lines, bool replace);
    void Apply(bool forceBlockImage);
    // The decency verdict on stored_; none without a decency check.
    std::optional<bool> JudgeDecent(const ModerationStore& store);
    void ReenableReblock();
    void ShowReblock(bool show);
    void SetSign(bool hover);
    // The client's manager; null while none exists.
    ContentModerationManager* Manager() const;

    MatchContext& match_;
    std::vector<LineInformation> stored_;
    DrawingKeyBuilder key_;
    // The decency judge following stored_: it has seen its first judged_ lines, and is
    // restarted at the next judgement after a SetLines.
    std::unique_ptr<DecencyJudge> judge_;
    std::size_t judged_ = 0;
    bool restartJudge_ = true;
    bool hasStored_ = false;
    bool isBlocked_ = false;
    bool lastImageIsPixelArt_ = false;
    bool skipAutoBlock_ = false;
    bool hasFocus_ = false;
    platform::Handle<platform::SceneObject> pixelArtCanvas_;
    platform::Handle<ContentModerationManager> listenedManager_;
    platform::SubscriptionId greenlitSub_ = 0;
};

}  // namespace scrivora
