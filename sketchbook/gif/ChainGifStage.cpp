// The GIF frames' staged screen: a hidden canvas far off every view, seen by its own camera.
#include "sketchbook/gif/ChainGifStage.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "drawing/BitmapCreator.h"
#include "drawing/PNGExport.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/render/Transform2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/gif/ChainGifExport.h"

namespace scrivora {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Everything on the stage is laid out in target pixels around the frame's middle, with y pointing
// up: the frame spans -400 to 400 across and -225 to 225 in height. A change of the GIF size needs
// the positions below checked again.
constexpr int kWidth = ChainGifExport::GIF_WIDTH;
constexpr int kHeight = ChainGifExport::GIF_HEIGHT;
// Far off every other view, so the stage's camera sees nothing of the game.
constexpr float kStageX = -30000;

constexpr Color kStageColour{0.925f, 0.910f, 0.871f, 1};
constexpr Color FillColourGuess{1.0f, 0.839f, 0.400f, 1};
// Show picks this fill instead of FillColourGuess when the step is final. It is dark, so Show must
// turn the nick and the prompt white along with it.
constexpr Color FillColourFinalGuess{0.180f, 0.251f, 0.431f, 1};
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kFrame{0.25f, 0.25f, 0.28f, 1};
constexpr Color kMarker{0.62f, 0.62f, 0.66f, 1};
constexpr Color kCurrentMarker{0.90f, 0.35f, 0.20f, 1};

// The drawing area: 16:9 like the game's canvas.
constexpr Vector2 kDrawingAt{90, -25};
// Centred on kDrawingAt this spans x from -198 to 378, which leaves the left strip to the drawer's
// rig (-385 to -225). StrokeImage also takes its image size and its brush scale from here.
constexpr Vector2 kDrawingSize{576, 324};
constexpr Vector2 kRowAt{0, kHeight / 2.0f - 30};  // 30 below the top
constexpr Vector2 kRowSize{720, 24};
constexpr float kMarkerSize = 12;
constexpr float kCurrentMarkerSize = 20;
// Pixel art larger than this is no canvas the game makes.
constexpr int kMaxPixelGrid = 256;
constexpr int MIN_SORT_ORDER = 100;

// A child of `parent` that fills it.
platform::RectTransform& Stretched(SceneObject& parent, const std::string& name) {
    platform::RectTransform& rect = boxwidgets::Place(parent, name, {0, 0}, {0, 0});
    boxwidgets::Fill(rect.Object());
    return rect;
}

platform::Image* Filled(SceneObject& object, Color colour) {
    auto* image = object.AddComponent<platform::Image>();
    image->color = colour;
    // The stage is only looked at by its camera, so none of its graphics may catch pointer input.
    image->raycastTarget = false;
    return image;
}

// With autoSize the text may shrink from fontSize down to 18, so a long guess in the prompt can go
// from 64 to 18. Callers must pass at least 18, or the range would be upside down.
platform::Label* Text(SceneObject& object, float fontSize, bool autoSize) {
    auto* label = object.AddComponent<platform::Label>();
    auto& settings = label->EditSettings();
    settings.fontSize = fontSize;
    settings.autoSize = autoSize;
    settings.fontSizeMin = 18;
    settings.fontSizeMax = fontSize;
    settings.horizontal = platform::HorizontalAlignment::Center;
    settings.vertical = platform::VerticalAlignment::Middle;
    label->color = kInk;
    label->raycastTarget = false;
    return label;
}

// Builds two nested objects: the outer one holds the position and the placer, its "Skeleton" child
// the view that is drawn. The placer gets its dictionary, view and transform here, before
// PutCharacter asks it for a load. `characters` may be null, as PutCharacter then finds no
// character and only hides the rig.
CharacterPlacer* Rig(SceneObject& parent, const std::string& name, Vector2 position, float size,
                     CharacterDictionary* characters) {
    auto& rect = boxwidgets::Place(parent, name, position, {size, size});
    auto* placer = rect.Object().AddComponent<CharacterPlacer>();
    SceneObject* skeleton = SceneObject::Create("Skeleton", &rect.Object());
    auto& skeletonRect = platform::RectTransform::Of(*skeleton);
    skeletonRect.SetSizeDelta({size, size});
    placer->Characters = characters;
    placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
    placer->SkelGraphic->raycastTarget = false;
    placer->SkelTransform = &skeletonRect;
    return placer;
}

// Strokes in their sorting order (stable), renumbered from MIN_SORT_ORDER as the chain's
// presentation layers them.
std::shared_ptr<platform::Texture> StrokeImage(std::vector<LineInformation> lines) {
    // The lines come in by value because they are sorted and renumbered here; the step that Show
    // was given keeps its own. Strokes of equal order stay in the order they were drawn.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.SortingOrder < b.SortingOrder; });
    int order = MIN_SORT_ORDER;
    for (auto& line : lines) {
        // Orders 7, 3, 7 become 100 for the 3, then 101 and 102 for the two 7s. The counter is an
        // int and is capped at 32767; without the cap a very long drawing would wrap to negative
        // orders. Strokes beyond the cap share the top order.
        line.SortingOrder = static_cast<std::int16_t>(std::min(order, int(std::numeric_limits<std::int16_t>::max())));
        ++order;
    }
    const auto& config = PNGExport::DefaultConfig();
    const int width = static_cast<int>(kDrawingSize.x), height = static_cast<int>(kDrawingSize.y);
    // The brush and disc factors belong to the full PNG width, so they shrink with the picture and
    // strokes keep their relative thickness. A PNG width of 1152 would give 576 / 1152 = 0.5.
    const float scale = kDrawingSize.x / static_cast<float>(config.PngResolution.first);
    platform::RgbaImage image =
        BitmapCreator::CreateCanvas(lines, {width, height}, config.WorldCoordsPointMin, config.WorldCoordsPointMax,
                                    false, config.BrushFac * scale, config.DiscFac * scale);
    // Null tells Show to switch the host off, which leaves the bare paper.
    if (image.Empty()) return nullptr;
    return std::make_shared<platform::Texture>(std::move(image));
}

std::shared_ptr<platform::Texture> PixelImage(const std::vector<LineInformation>& lines, std::int32_t width,
                                              std::int32_t height) {
    // The canvas size comes from the file: only a grid the game could have used.
    if (width <= 0 || height <= 0 || width > kMaxPixelGrid || height > kMaxPixelGrid || lines.empty()) return nullptr;
    platform::RgbaImage image = BitmapCreator::CreatePixelCanvas(lines, {width, height}, false);
    if (image.Empty()) return nullptr;
    auto texture = std::make_shared<platform::Texture>(std::move(image));
    // The grid is usually far smaller than the drawing area and gets enlarged; point sampling
    // keeps the edges of its cells hard, where smoothing would blur them.
    texture->filterMode = platform::FilterMode::Point;
    return texture;
}

}  // namespace

// The renderer is made from the member fonts_, since the parameter has been moved from by then.
// This relies on fonts_ being declared before renderer_. No scene object is made yet; the first
// Reset or Show builds them.
ChainGifStage::ChainGifStage(platform::Runtime& runtime, CharacterDictionary* characters,
                             std::shared_ptr<platform::FontLibrary> fonts)
    : runtime_(runtime),
      characters_(characters),
      fonts_(std::move(fonts)),
      renderer_(std::make_unique<platform::SceneRenderer>(fonts_)) {}

ChainGifStage::~ChainGifStage() {
    // The canvas goes before the root because it refers to the view of the camera that the root
    // carries. The handles give null for an object that something else has destroyed already.
    if (SceneObject* canvas = canvas_.Get()) SceneObject::Destroy(canvas);
    if (SceneObject* root = root_.Get()) SceneObject::Destroy(root);
}

// The raw pointers to the camera, labels and rigs are not cleared when their objects die, so this
// check has to come before any use of them. The camera hangs on the root, the rest on the canvas,
// hence both are needed.
bool ChainGifStage::Built() const { return root_.Get() != nullptr && canvas_.Get() != nullptr; }

void ChainGifStage::Build() {
    // One of the two trees may have survived the loss of the other. It is removed too, so that the
    // pair is always built together and no second stage is left behind.
    if (SceneObject* canvas = canvas_.Get()) SceneObject::Destroy(canvas);
    if (SceneObject* root = root_.Get()) SceneObject::Destroy(root);

    SceneObject* root = SceneObject::Create(runtime_, "GifExport");
    root->KeepAcrossSceneLoads();
    platform::Transform2D::Of(*root).localPosition = {kStageX, 0, -10};
    camera_ = root->AddComponent<platform::Camera2D>();
    // The camera draws into a target of its own, never onto the screen.
    camera_->targetTexture = std::make_shared<platform::RenderTarget>(kWidth, kHeight);
    camera_->backgroundColor = kStageColour;
    camera_->depth = -20;
    camera_->SyncView(kWidth, kHeight);
    root_ = root;

    SceneObject* canvasObject = SceneObject::Create(runtime_, "GifStageCanvas");
    // The canvas is a tree of its own, not a child of the root, so it needs its own call to
    // outlive scene loads.
    canvasObject->KeepAcrossSceneLoads();
    platform::RectTransform::Of(*canvasObject);
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    // The canvas is handed the address of the camera's view, so the camera must exist first and be
    // replaced together with the canvas.
    canvas->SetWorldCamera(&camera_->View());
    canvas_ = canvasObject;
    // The root canvas takes the screen's size, not the target's: the stage is a frame of
    // the GIF's size in its middle (one unit is one pixel of the target).
    SceneObject& stage =
        boxwidgets::Place(*canvasObject, "GifFrame", {0, 0}, {static_cast<float>(kWidth), static_cast<float>(kHeight)})
            .Object();

    // The guess stage: its colour over the whole frame, the guesser on the left, the text.
    guessStage_ = &Stretched(stage, "GuessCanvas").Object();
    // Added first so that it lies behind the rig and the texts. The pointer is kept because Show
    // recolours it for each guess step.
    fill_ = Filled(*guessStage_, FillColourGuess);
    guesserRig_ = Rig(*guessStage_, "GuesserRig", {-250, -10}, 220, characters_);
    guesserNick_ = Text(boxwidgets::Place(*guessStage_, "GuesserNick", {-250, -150}, {300, 44}).Object(), 30, true);
    guessPrompt_ = Text(boxwidgets::Place(*guessStage_, "GuessPrompt", {130, -20}, {480, 240}).Object(), 64, true);

    // The drawing stage: the drawer on the left, the framed drawing beside.
    drawingStage_ = &Stretched(stage, "DrawingCanvas").Object();
    drawerRig_ = Rig(*drawingStage_, "DrawerRig", {-305, -30}, 160, characters_);
    drawerNick_ = Text(boxwidgets::Place(*drawingStage_, "DrawerNick", {-305, -140}, {180, 40}).Object(), 26, true);
    // The frame is 8 larger than the paper on top of it in both directions, which leaves a border
    // of 4 on each side.
    auto& frame = boxwidgets::Place(*drawingStage_, "DrawingFrame", kDrawingAt, kDrawingSize + Vector2{8, 8});
    Filled(frame.Object(), kFrame);
    auto& area = boxwidgets::Place(*drawingStage_, "DrawingArea", kDrawingAt, kDrawingSize);
    Filled(area.Object(), kPaper);
    // Strokes and pixel art have separate hosts over the same paper; Show makes one active and the
    // other inactive.
    lineParent_ = Stretched(area.Object(), "LineParent").Object().AddComponent<platform::RawImage>();
    lineParent_->raycastTarget = false;
    paHost_ = Stretched(area.Object(), "PAHost").Object().AddComponent<platform::RawImage>();
    paHost_->raycastTarget = false;

    // The marker row along the top, drawn over both stages; the connector stays behind the
    // markers and outlives every clearing.
    auto& row = boxwidgets::Place(stage, "chainVisualiser", kRowAt, kRowSize);
    auto& connector = boxwidgets::Place(row.Object(), CONNECTOR_GO_NAME, {0, 0}, {kRowSize.x, 4});
    Filled(connector.Object(), kMarker);
    markerRow_ = &row.Object();
}

// Building comes first because the lines after it use the raw pointers. The marker row ends up
// empty, so a caller has to fill it after this call, not before.
void ChainGifStage::Reset() {
    if (!Built()) Build();
    SetShown(true);
    lineParent_->texture = nullptr;
    paHost_->texture = nullptr;
    FillMarkers(0);
    guessStage_->SetActive(false);
    drawingStage_->SetActive(false);
}

// Going through the handles makes this harmless before the first build or after the objects were
// destroyed.
void ChainGifStage::SetShown(bool shown) {
    if (SceneObject* root = root_.Get()) root->SetActive(shown);
    if (SceneObject* canvas = canvas_.Get()) canvas->SetActive(shown);
}

platform::SceneObject& ChainGifStage::Marker(bool current, Vector2 position) {
    const float size = current ? kCurrentMarkerSize : kMarkerSize;
    auto& marker =
        boxwidgets::Place(*markerRow_.Get(), current ? CURRENT_STAGE_NAME : STAGE_NAME, position, {size, size});
    Filled(marker.Object(), current ? kCurrentMarker : kMarker);
    return marker.Object();
}

void ChainGifStage::FillMarkers(std::size_t count) {
    SceneObject* row = markerRow_.Get();
    if (row == nullptr) return;
    for (SceneObject* child : row->Children())
        if (child->Name() != CONNECTOR_GO_NAME) SceneObject::DestroyImmediate(child);
    for (std::size_t i = 0; i < count; ++i) {
        // Each marker sits in the middle of an equal share of the row. Three markers get shares of
        // 240 and stand at -240, 0 and 240; a single one stands at 0. A count of 0 never reaches
        // the division.
        const float x = -kRowSize.x / 2 + kRowSize.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        Marker(false, {x, 0});
    }
}

void ChainGifStage::MarkCurrent(int index) {
    SceneObject* row = markerRow_.Get();
    // The connector is a child too, so it is taken off the count: with three markers there are
    // four children and the indices 0 to 2 pass. With the connector alone every index is turned
    // away.
    if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->ChildCount() - 1) return;
    std::vector<Vector2> positions;
    for (SceneObject* child : row->Children()) {
        if (child->Name() == CONNECTOR_GO_NAME) continue;
        positions.push_back(platform::RectTransform::Of(*child).AnchoredPosition());
        SceneObject::DestroyImmediate(child);
    }
    // All markers are made anew at their old places and in their old order, so indices stay the
    // same and the marker that was current before turns back into a plain one.
    for (std::size_t i = 0; i < positions.size(); ++i) Marker(static_cast<int>(i) == index, positions[i]);
}

// Counts markers in child order and passes over the connector, which gives the same index that
// MarkCurrent takes.
int ChainGifStage::CurrentMarker() const {
    SceneObject* row = markerRow_.Get();
    if (row == nullptr) return -1;
    int index = 0;
    for (SceneObject* child : row->Children()) {
        if (child->Name() == CONNECTOR_GO_NAME) continue;
        if (child->Name() == CURRENT_STAGE_NAME) return index;
        ++index;
    }
    return -1;
}

const platform::Label* ChainGifStage::PromptLabel() const { return Built() ? guessPrompt_ : nullptr; }

void ChainGifStage::PutCharacter(CharacterPlacer* rig, const std::string& characterId) {
    const CharacterObject* character =
        characters_ != nullptr && !characterId.empty() ? characters_->SafeRetrieve(characterId) : nullptr;
    // Nothing to show: the rig is hidden rather than left with the previous step's player.
    rig->Object().SetActive(character != nullptr);
    if (character == nullptr) return;
    // Already on the rig, loaded or standing in after a failed load (a repeated request
    // inside the placer's debounce would never answer).
    if (rig->CurrentlySetCharacter == character) return;
    // Counted before the request, so that an answer arriving during the call already finds its
    // load in the count.
    ++*pendingLoads_;
    std::weak_ptr<int> pending = pendingLoads_;
    auto done = [pending] {
        // Show replaces the counter for each step. A late answer then finds its own counter gone
        // and cannot lower the new step's count; the same holds once the stage is destroyed. The
        // test against 0 keeps the count from going negative if an answer came twice.
        if (auto count = pending.lock(); count && *count > 0) --*count;
    };
    rig->SetCharacterAsync(
        character, CharacterPlacer::CharAnimation::None, true,
        [done](const std::shared_ptr<const SkeletonData>&) { done(); }, done);
}

void ChainGifStage::Show(const GifStep& step, std::int32_t pixelWidth, std::int32_t pixelHeight) {
    if (!Built()) Reset();
    // Loads of the step before no longer hold this one up.
    pendingLoads_ = std::make_shared<int>(0);
    if (!step.isDrawing) {
        drawingStage_->SetActive(false);
        guessStage_->SetActive(true);
        guesserNick_->SetText(step.nick);
        fill_->color = step.isFinal ? FillColourFinalGuess : FillColourGuess;
        guessPrompt_->SetText(step.text);
        // The final guess sits on the dark fill.
        guessPrompt_->color = step.isFinal ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
        guesserNick_->color = step.isFinal ? Color{1, 1, 1, 1} : kInk;
        PutCharacter(guesserRig_, step.characterId);
        return;
    }
    guessStage_->SetActive(false);
    drawingStage_->SetActive(true);
    drawerNick_->SetText(step.nick);
    PutCharacter(drawerRig_, step.characterId);
    const bool pixelArt = step.mode == GameSpecialMode::PixelArt;
    lineParent_->Object().SetActive(!pixelArt);
    paHost_->Object().SetActive(pixelArt);
    if (pixelArt) {
        paHost_->texture = PixelImage(step.lines, pixelWidth, pixelHeight);
        // Without a texture the image is switched off and the white paper shows through. A grid of
        // 300 by 200 ends here, for example, because 300 is over the limit.
        paHost_->SetEnabled(paHost_->texture != nullptr);
    } else {
        lineParent_->texture = StrokeImage(step.lines);
        lineParent_->SetEnabled(lineParent_->texture != nullptr);
    }
}

// Gives an empty image when the stage is not built. It does not wait for Ready, so a call made too
// early may catch the frame without its character. Each capture draws into a new raster, so
// nothing of the previous frame remains.
platform::RgbaImage ChainGifStage::Capture() {
    if (!Built() || camera_ == nullptr) return {};
    platform::SoftwareRasterizer target(kWidth, kHeight);
    renderer_->RenderCamera(*camera_, target);
    return target.Image();
}

}  // namespace scrivora
