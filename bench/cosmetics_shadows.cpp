// A lobby frame with 16 characters, drawn by the software backend at 1280 x 720, with and
// without a shadow each (a second skeleton, a camera and a 1024 x 512 render target per
// shadow). Figure: the frame time ratio with/without shadows (goal at most 1.5x), with the
// screen cached (nothing on it changes) and drawn in full each frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/display/CharacterShadow.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSettings.h"

namespace {

using namespace scrivora;

const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// An empty component, needed because CharacterDictionary::Start is handed a component as well as
// being called on the dictionary.
class Keeper : public platform::Component {};

// The members are built in the order they are declared, and later ones use earlier ones: the
// runtime takes the clock, content takes the runtime's queue, the dictionary takes the catalogue
// and content, and shadows points at the dictionary. Moving a member up past one it uses would
// hand it an object that does not exist yet.
struct Lobby {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    ShadowServices shadows{&dictionary};
    std::vector<CharacterShadow*> shadowList;
    platform::SceneObject* canvasObject = nullptr;

    explicit Lobby(bool withShadows) {
        // The same size as the SoftwareRasterizer in LobbyFrame; change both together.
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        // The resolver is set on the class, not on one view, so it serves every SkeletonView made
        // below and stays in place until the destructor clears it.
        SkeletonView::SetSpriteResolver(PortraitSkeletonSprites(catalogue, std::make_shared<AssetSprites>(kAssets)));
        platform::SceneObject::Create(runtime, "Camera")->AddComponent<platform::Camera2D>();
        canvasObject = platform::SceneObject::Create(runtime, "Canvas");
        platform::RectTransform::Of(*canvasObject);
        canvasObject->AddComponent<platform::Canvas>();
        dictionary.Start(*platform::SceneObject::Create(runtime, "Keeper")->AddComponent<Keeper>());
        Frames(3);
        const auto& bases = catalogue->BaseCharacterObjectsList();
        for (int i = 0; i < 16; ++i) {
            platform::SceneObject* slot = platform::SceneObject::Create(runtime, "Slot", canvasObject);
            auto& rect = platform::RectTransform::Of(*slot);
            rect.SetSizeDelta({140, 140});
            // Two rows of eight, 150 apart and centred on the canvas: slot 0 lands at (-525, 150),
            // slot 7 at (525, 150) and slot 8 at (-525, -150). Slots are 140 wide, which leaves 10
            // between neighbours.
            rect.SetAnchoredPosition({-525.0f + 150.0f * float(i % 8), i < 8 ? 150.0f : -150.0f});
            auto* placer = slot->AddComponent<CharacterPlacer>();
            platform::SceneObject* skeleton = platform::SceneObject::Create(runtime, "Skeleton", slot);
            platform::RectTransform::Of(*skeleton).SetSizeDelta({128, 128});
            placer->Characters = &dictionary;
            placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
            // The dictionary and the view are assigned before this call. With fewer than 16 base
            // characters the list repeats, so with 5 of them slot 7 shows entry 2; the list must
            // not be empty, as its size is the divisor.
            placer->SetCharacter(bases[std::size_t(i) % bases.size()]);
            if (withShadows) {
                platform::SceneObject* host = platform::SceneObject::Create(runtime, "ShadowHost", slot);
                platform::RectTransform::Of(*host).SetSizeDelta({128, 64});
                auto* shadow = slot->AddComponent<CharacterShadow>();
                shadow->Services = &shadows;
                shadow->ShadowHost = &platform::RectTransform::Of(*host);
                shadowList.push_back(shadow);
            }
        }
        // SetUp waits until the characters have had six frames, and six more follow it. Both
        // variants run the same frames, so neither starts its measurement earlier.
        Frames(6);
        for (CharacterShadow* s : shadowList) s->SetUp();
        Frames(6);
    }
    // The slots point at the dictionary and at shadows, and both of those are destroyed before the
    // runtime because they are declared after it. Destroying the canvas here removes the slots
    // while what they point at still exists.
    ~Lobby() {
        platform::SceneObject::DestroyImmediate(canvasObject);
        SkeletonView::SetSpriteResolver({});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // A fixed step of 1/60 s, so the animation advances equally per frame however long a
            // frame takes to compute.
            clock->Advance(1.0 / 60.0);
            runtime.RunFrame();
        }
    }
};

// The lobby, its warm-up frames and the rasterizer are set up before the loop, so only frame,
// shadow sync and render are timed.
void LobbyFrame(benchmark::State& state, bool withShadows) {
    Lobby lobby(withShadows);
    platform::SoftwareRasterizer screen(1280, 720);
    platform::SceneRenderer renderer;
    // 1: the screen drawn in full every frame, as when something else on it changes.
    renderer.cacheWorldLayer = state.range(0) == 0;
    state.SetLabel(renderer.cacheWorldLayer ? "cached screen" : "screen drawn in full");
    for (auto _ : state) {
        lobby.Frames(1);
        // Runs after the frame and before the render, so whatever it updates shows in the same
        // picture.
        for (CharacterShadow* s : lobby.shadowList) s->Sync();
        renderer.Render(screen);
        benchmark::DoNotOptimize(screen.Image().pixels.data());
    }
}

void BM_LobbySixteenCharacters(benchmark::State& state) { LobbyFrame(state, false); }
void BM_LobbySixteenCharactersWithShadows(benchmark::State& state) { LobbyFrame(state, true); }

// Argument 0 keeps the world layer cached and 1 redraws it; the ratio is taken between runs with
// equal arguments.
BENCHMARK(BM_LobbySixteenCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbySixteenCharactersWithShadows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
