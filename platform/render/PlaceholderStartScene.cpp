// Registers the placeholder start scene: a few strokes, a star, a sprite and overlay texts.
#include "platform/render/PlaceholderStartScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Transform2D.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scrivora/BuildVersion.h"

namespace scrivora::platform {
namespace {

// Builds the scene from a callback handed to the scene manager: a camera first, then the world
// shapes under one parent object, then a canvas with its texts. World shapes are placed in world
// units, while the overlay is laid out against a 1920 by 1080 reference. The colours below are
// shared by both halves.
constexpr Color kPaper{0.96f, 0.94f, 0.89f, 1};
constexpr Color kInk{0.13f, 0.15f, 0.22f, 1};
constexpr Color kCoral{0.93f, 0.39f, 0.33f, 1};
constexpr Color kTeal{0.16f, 0.62f, 0.60f, 1};
constexpr Color kSun{0.98f, 0.76f, 0.20f, 1};

void AddStrokes(Runtime& runtime, SceneObject& world) {
    // A wave whose thickness swells and tapers, like a pen stroke.
    auto* wave = SceneObject::Create(runtime, "Wave", &world)->AddComponent<PolylineShape>();
    std::vector<Vector2> points;
    std::vector<float> widths;
    // 49 points, each with its own width, so the two lists stay the same length. The sine runs one
    // and a half periods, so both ends sit at y = -2.6. The width is 0.05 at the ends and 0.30 at
    // i = 24.
    for (int i = 0; i <= 48; ++i) {
        const float t = float(i) / 48.0f;
        points.push_back({-6.5f + 13.0f * t, -2.6f + 0.7f * std::sin(t * 2.0f * std::numbers::pi_v<float> * 1.5f)});
        widths.push_back(0.05f + 0.25f * std::sin(t * std::numbers::pi_v<float>));
    }
    wave->SetPoints(std::move(points));
    wave->SetPointThickness(std::move(widths));
    wave->color = kTeal;

    // A filled star outline crossing itself: the non-zero rule fills its centre too.
    auto* starObject = SceneObject::Create(runtime, "Star", &world);
    Transform2D::Of(*starObject).localPosition = {5.2f, 1.6f, 0};
    auto* star = starObject->AddComponent<PolygonShape>();
    std::vector<Vector2> outline;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and turns 144 degrees a step (90, 234, 378, 162, 306), so each edge
        // skips a tip and the outline crosses itself. Steps of 72 degrees would give a plain
        // pentagon.
        const float a = std::numbers::pi_v<float> / 2 + float(i) * 4.0f * std::numbers::pi_v<float> / 5.0f;
        outline.push_back({1.1f * std::cos(a), 1.1f * std::sin(a)});
    }
    star->SetPoints(std::move(outline));
    star->color = kSun;
    // The other shapes here keep order 0 in the same layer, so the star is drawn after them.
    star->sortingOrder = 1;

    for (int i = 0; i < 3; ++i) {
        auto* dotObject = SceneObject::Create(runtime, "Dot", &world);
        // Each dot sits 0.7 further right and 0.4 lower than the last, with radii 0.18, 0.26 and
        // 0.34.
        Transform2D::Of(*dotObject).localPosition = {-5.6f + 0.7f * float(i), 1.9f - 0.4f * float(i), 0};
        auto* dot = dotObject->AddComponent<DiscShape>();
        dot->SetRadius(0.18f + 0.08f * float(i));
        dot->color = kCoral;
    }

    // A little checkered tile as a sprite, drawn with point filtering.
    RgbaImage tile{8, 8};
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 8; ++x) {
            std::uint8_t* p = tile.Pixel(x, y);
            // Integer division groups the pixels into 2 by 2 cells, four to a side: (3, 0) gives 1
            // + 0, odd and light, while (3, 2) gives 1 + 1, even and dark.
            const bool dark = ((x / 2) + (y / 2)) % 2 == 0;
            // The bytes are close to kInk and kCoral times 255 (0.93 gives about 237), so a change
            // to those colours has to be repeated here.
            p[0] = dark ? 34 : 238;
            p[1] = dark ? 38 : 100;
            p[2] = dark ? 56 : 84;
            p[3] = 255;
        }
    auto texture = std::make_shared<Texture>(std::move(tile));
    // Bilinear filtering would blur the cell edges when the tile is enlarged.
    texture->filterMode = FilterMode::Point;
    auto* tileObject = SceneObject::Create(runtime, "Tile", &world);
    Transform2D::Of(*tileObject).localPosition = {-5.3f, -0.4f, 0};
    Transform2D::Of(*tileObject).localRotationDegrees = 12;
    tileObject->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("tile", texture, 8.0f));
}

void AddOverlay(Runtime& runtime) {
    SceneObject* root = SceneObject::Create(runtime, "Overlay");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;

    // Adds one centred line of text under the root. The box height follows the font size, 192 for
    // the title's 120, and with wrapping off a long text stays on one line.
    auto text = [&](const std::string& name, const std::string& markup, float size, Vector2 anchor, float y) {
        SceneObject* object = SceneObject::Create(runtime, name, root);
        RectTransform& rt = RectTransform::Of(*object);
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta({1400, size * 1.6f});
        rt.SetAnchoredPosition({0, y});
        auto* label = object->AddComponent<Label>();
        label->EditSettings().horizontal = HorizontalAlignment::Center;
        label->EditSettings().vertical = VerticalAlignment::Middle;
        label->EditSettings().wrapping = false;
        label->SetFontSize(size);
        label->color = kInk;
        label->SetText(markup);
    };
    // A banner behind the title.
    SceneObject* banner = SceneObject::Create(runtime, "Banner", root);
    RectTransform& bannerRect = RectTransform::Of(*banner);
    bannerRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bannerRect.SetSizeDelta({820, 200});
    bannerRect.SetAnchoredPosition({0, 230});
    // Slightly transparent, so the paper background tints the white. The banner is created before
    // the texts, which puts it ahead of them among the root's children.
    banner->AddComponent<Image>()->color = Color{1, 1, 1, 0.85f};

    text("Title", "<b>Scrivora</b>", 120, {0.5f, 0.5f}, 245);
    // The colour tag holds the same 238, 100, 84 as the tile's light cells. The Japanese part
    // exercises the fallback to the CJK face.
    text("Subtitle", "Draw, guess, <color=#EE6454>laugh</color>  ·  描いて当てよう", 44, {0.5f, 0.5f}, 150);
    // Anchored to the bottom centre, so the 40 is measured up from the lower edge, unlike the two
    // texts above, which are placed from the middle.
    text("Version", build::kVersionText, 28, {0.5f, 0.0f}, 40);
}

}  // namespace

void RegisterPlaceholderStartScene(Runtime& runtime) {
    // The callback holds the runtime by reference, so the runtime has to be alive whenever the
    // scene is loaded.
    runtime.Scenes().RegisterScene(kPlaceholderSceneName, [&runtime](Scene&) {
        SceneObject* cameraObject = SceneObject::Create(runtime, "Main Camera");
        auto* camera = cameraObject->AddComponent<Camera2D>();
        camera->backgroundColor = kPaper;
        camera->SetOrthographicSize(5.0f);
        SceneObject* world = SceneObject::Create(runtime, "Strokes");
        AddStrokes(runtime, *world);
        AddOverlay(runtime);
    });
}

}  // namespace scrivora::platform
