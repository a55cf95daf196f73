#pragma once
// The staged screen a GIF frame shows: a hidden canvas seen only by a camera of its own,
// far off every other view. A guess step fills it with its colour and shows the guesser's
// nick, character and text; a drawing step shows the drawer's nick and character beside
// the drawing (strokes or pixel art). A row of markers along the top, one per step with a
// connector behind them, marks the current step. Capture renders the camera through the
// software renderer into an 800x450 image, with the shipped fonts.
//
// The objects are kept across scene loads and rebuilt when something destroyed them.
// Main thread only; character loads complete on the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/RgbaImage.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class CharacterDictionary;
class CharacterPlacer;
struct GifStep;

namespace platform {
class Camera2D;
class FontLibrary;
class Image;
class Label;
class RawImage;
class Runtime;
class SceneRenderer;
}  // namespace platform

class ChainGifStage {
public:
    static constexpr const char* CONNECTOR_GO_NAME = "Connector";
    static constexpr const char* STAGE_NAME = "Stage";
    static constexpr const char* CURRENT_STAGE_NAME = "CurrentStage";

    // `characters` may be null: the rigs then stay empty. Without fonts texts draw nothing.
    ChainGifStage(platform::Runtime& runtime, CharacterDictionary* characters,
                  std::shared_ptr<platform::FontLibrary> fonts);
    ~ChainGifStage();
    ChainGifStage(const ChainGifStage&) = delete;
    ChainGifStage& operator=(const ChainGifStage&) = delete;

    // Rebuilds what is missing, removes the strokes, clears the marker row and hides both
    // stages.
    void Reset();
    // Off between exports: the camera then draws nothing anywhere.
    void SetShown(bool shown);
    // One marker per step (after clearing the row).
    void FillMarkers(std::size_t count);
    // Makes the i-th marker the current one (nothing for an index out of the row).
    void MarkCurrent(int index);
    // Puts `step` on the stage; its character loads start now (see Ready).
    void Show(const GifStep& step, std::int32_t pixelWidth, std::int32_t pixelHeight);
    // True once the shown step's characters have loaded or failed.
    bool Ready() const { return *pendingLoads_ == 0; }
    // What the stage's camera sees now.
    platform::RgbaImage Capture();

    // For tests: the marker row and the index of its current marker (-1: none).
    platform::SceneObject* MarkerRow() const { return markerRow_.Get(); }
    int CurrentMarker() const;
    const platform::Label* PromptLabel() const;

private:
    void Build();
    bool Built() const;
    // Places `characterId` on `rig`; hides the rig when there is nothing to show.
    void PutCharacter(CharacterPlacer* rig, const std::string& characterId);
    platform::SceneObject& Marker(bool current, platform::Vector2 position);

    platform::Runtime& runtime_;
    CharacterDictionary* characters_;
    std::shared_ptr<platform::FontLibrary> fonts_;
    std::unique_ptr<platform::SceneRenderer> renderer_;
    // Counts character loads still running; shared with their callbacks, which may
    // outlive a step (a superseded load never calls back).
    std::shared_ptr<int> pendingLoads_ = std::make_shared<int>(0);

    platform::Handle<platform::SceneObject> root_;
    platform::Handle<platform::SceneObject> canvas_;
    platform::Handle<platform::SceneObject> markerRow_;
    platform::Camera2D* camera_ = nullptr;
    platform::SceneObject* guessStage_ = nullptr;
    platform::SceneObject* drawingStage_ = nullptr;
    platform::Image* fill_ = nullptr;
    platform::Label* guessPrompt_ = nullptr;
    platform::Label* guesserNick_ = nullptr;
    CharacterPlacer* guesserRig_ = nullptr;
    platform::Label* drawerNick_ = nullptr;
    CharacterPlacer* drawerRig_ = nullptr;
    platform::RawImage* lineParent_ = nullptr;
    platform::RawImage* paHost_ = nullptr;
};

}  // namespace scrivora
