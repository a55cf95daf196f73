#pragma once
// The pictures of the curation screen: a drawing with its drawer's nick that the
// chain's starter may pick as the favourite. The desktop picture ("Curation.Picture<n>",
// n counting the pictures on screen from 0)
// shows a select button while hovered; the phone picture opens the large viewer, which
// picks. The base keeps what both share. (`CurateablePic_Abstract` names the drawing
// use cases in canvas/display, so the shared base is `CurateablePic_Base`.)
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora {

class CurateablePic_Base : public DisplayedDrawnPicture {
public:
    platform::Handle<platform::Label> DrawerNick;
    platform::Handle<platform::Image> Background;

    virtual void Init(const std::string& drawerNick, const std::string& headCharacter, int idxInChain,
                      const std::string& prompt, bool localPlayer, std::function<void(int)> onSelectAsFavorite);
    virtual void SetIsCurating(bool curating) { isCurating_ = curating; }
    virtual void DisplayAsCuratedImage(bool wasCurated) = 0;
    void OnClickToSelectAsFavorite();
    void SetDraggable(bool draggable) { draggable_ = draggable; }

    bool IsCurating() const { return isCurating_; }
    bool IsChosen() const { return chosen_; }
    bool Draggable() const { return draggable_; }
    int IdxInChain() const { return idxInChain_; }
    const std::string& DrawerNickText() const { return drawerNick_; }
    const std::string& HeadCharacter() const { return head_; }

protected:
    bool isCurating_ = false;
    bool chosen_ = false;
    bool draggable_ = false;
    int idxInChain_ = -1;
    std::string drawerNick_, head_;
    // Optional: the pick action given at set-up; a picture without one cannot be picked.
    OptionalHook<void(int)> onSelectAsFavorite_;
};

// Desktop: colours by state, a trophy on the chosen one, a select button while hovered.
class CurateablePic final : public CurateablePic_Base {
public:
    struct StateColorWrapper {
        platform::Color NickBackgroundColor, BorderColor;
    };
    static CurateablePic& Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                                const ChainPresentationServices& services);

    platform::Handle<platform::Image> DrawerNickBG, ContainerBorder;
    platform::Handle<platform::Button> SelectAsCuratedButton;
    // The picture itself: clickable while the local player curates.
    platform::Handle<platform::Button> PictureButton;
    platform::Handle<platform::SceneObject> CuratedTrophy;
    // The moderation cover of the picture (another player's drawing is hidden while image
    // moderation applies).
    PictureModeration Moderation;
    StateColorWrapper ViewerColors{{0.3f, 0.3f, 0.33f, 1}, {0.85f, 0.85f, 0.85f, 1}};
    StateColorWrapper CuratorNonHoverColors{{0.2f, 0.45f, 0.75f, 1}, {0.45f, 0.65f, 0.9f, 1}};
    StateColorWrapper CuratorHoverColors{{0.15f, 0.55f, 0.95f, 1}, {0.2f, 0.6f, 1, 1}};
    StateColorWrapper IsCuratedColors{{0.85f, 0.62f, 0.1f, 1}, {0.95f, 0.75f, 0.2f, 1}};

    void SetIsCurating(bool curating) override;
    void DisplayAsCuratedImage(bool wasCurated) override;
    void PointerEnter();
    void PointerExit();

private:
    void Colour(const StateColorWrapper& colours);
};

// Phone: a frame per state and a greyscale cover on the pictures not chosen; a tap opens
// the large viewer.
class CurateablePic_M final : public CurateablePic_Base {
public:
    static CurateablePic_M& Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                                  const ChainPresentationServices& services);

    platform::Handle<platform::Image> Frame;
    platform::Handle<platform::Button> OpenViewerButton;
    platform::Handle<platform::SceneObject> CuratedTrophy, Greyscale, Head;
    platform::Color OwnFrame{0.95f, 0.75f, 0.2f, 1}, NormalFrame{0.85f, 0.85f, 0.85f, 1},
        CuratedFrame{0.2f, 0.7f, 0.35f, 1};

    void Init(const std::string& drawerNick, const std::string& headCharacter, int idxInChain,
              const std::string& prompt, bool localPlayer, std::function<void(int)> onSelectAsFavorite) override;
    void SetIsCurating(bool curating) override;
    void DisplayAsCuratedImage(bool wasCurated) override;
};

}  // namespace scrivora
