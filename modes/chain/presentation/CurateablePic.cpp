// The curation pictures for desktop and phone: hover, colours and picking the favourite.
#include "modes/chain/presentation/PictureModerationCover.h"
#include "modes/chain/presentation/CurateablePic.h"

#include "app/dialogs/BoxWidgets.h"
#include "match/moderation/ConModDrawing.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "modes/chain/presentation/PresentationStrokeArea.h"
#include "platform/ui/EventHandlers.h"

namespace scrivora {

namespace {

// Forwards the pointer's entering and leaving to the desktop picture.
class PictureHover final : public platform::Component,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler {
public:
    // The reference stays valid because Build puts this component on the same object as the
    // picture.
    explicit PictureHover(CurateablePic& picture) : picture_(picture) {}
    void OnPointerEnter(platform::PointerEventData&) override { picture_.PointerEnter(); }
    void OnPointerExit(platform::PointerEventData&) override { picture_.PointerExit(); }

private:
    CurateablePic& picture_;
};

}  // namespace

// ---- shared ---------------------------------------------------------------------------

void CurateablePic_Base::Init(const std::string& drawerNick, const std::string& headCharacter, int idxInChain,
                              const std::string& prompt, bool localPlayer,
                              std::function<void(int)> onSelectAsFavorite) {
    // Also returns the picture to its neutral state, so it is neither pickable nor chosen until
    // SetIsCurating or DisplayAsCuratedImage says so.
    SetPromptText(prompt);
    Object().SetName("[CurateablePic][" + drawerNick + "] " + prompt);
    IsLocalPlayer = localPlayer;
    isCurating_ = false;
    chosen_ = false;
    // Without services the canvas falls back to white.
    if (Background) Background->color = services_ != nullptr ? services_->CanvasColour() : platform::Color{1, 1, 1, 1};
    idxInChain_ = idxInChain;
    onSelectAsFavorite_ = std::move(onSelectAsFavorite);
    drawerNick_ = drawerNick;
    head_ = headCharacter;
    // An empty nick hides the label.
    if (DrawerNick) {
        DrawerNick->SetText(drawerNick);
        DrawerNick->Object().SetActive(!drawerNick.empty());
    }
}

// Outside the picking phase a click is dropped without a sound. The flag is not cleared here: that
// happens when the pick action calls DisplayAsCuratedImage on the pictures.
void CurateablePic_Base::OnClickToSelectAsFavorite() {
    if (!isCurating_) return;
    if (services_ != nullptr) services_->Sound("ButtonClickSound", 1.0f);
    // Passes the segment index, not the picture's place on screen.
    if (onSelectAsFavorite_) onSelectAsFavorite_(idxInChain_);
}

// ---- desktop --------------------------------------------------------------------------

CurateablePic& CurateablePic::Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                                    const ChainPresentationServices& services) {
    auto& root = boxwidgets::Place(parent, name, {0, 0}, size);
    auto* pic = root.Object().AddComponent<CurateablePic>();
    pic->SetServices(services);
    // All parts are sized from w and h, so the picture scales as a whole. At 300 by 230 the canvas
    // is 288 wide, leaving 6 of the border on each side, and about 170 high.
    const float w = size.x, h = size.y;
    pic->ContainerBorder = boxwidgets::Panel(root.Object(), "Border", {0, 0}, size, {0.85f, 0.85f, 0.85f, 1});
    // The whole picture is the click target, named for the scripted players.
    pic->PictureButton = root.Object().AddComponent<platform::Button>();
    // The button sits on the same object as the picture, so the captured pointer lives as long as
    // the button does.
    pic->PictureButton->onClick.Subscribe([pic] { pic->OnClickToSelectAsFavorite(); });
    // Not clickable until SetIsCurating(true), so watchers and early clicks have no effect.
    pic->PictureButton->SetInteractable(false);
    root.Object().AddComponent<PictureHover>(*pic);
    pic->Background = boxwidgets::Panel(root.Object(), "Background", {0, h * 0.06f}, {w - 12, h * 0.74f}, {1, 1, 1, 1});
    // The border behind keeps taking pointer hits. The panels laid over it give theirs up so that
    // they do not get in the way of clicking and hovering.
    pic->Background->raycastTarget = false;
    pic->LineContainer = &PresentationStrokeArea(pic->Background->Object(), "Lines");
    pic->PixelImageHost = &PresentationPixelImage(pic->Background->Object(), "PixelImage");
    // The moderation cover needs the match. Without one the picture is built with no cover, and
    // DrawingModeration is not set here.
    if (services.match != nullptr) {
        ConModDrawing& cover =
            CoverPicture(pic->Background->Object(), *pic->LineContainer, pic->Moderation, *services.match);
        // The cover is made with the stroke area and must also be told about the pixel image, as a
        // drawing can be shown in either.
        cover.PixelArtContainer = &pic->PixelImageHost->Object();
        pic->DrawingModeration = &pic->Moderation;
    }
    pic->DrawerNickBG = boxwidgets::Panel(root.Object(), "NickBG", {0, -h * 0.42f}, {w - 12, h * 0.12f},
                                          pic->ViewerColors.NickBackgroundColor);
    pic->DrawerNickBG->raycastTarget = false;
    pic->DrawerNick = boxwidgets::Text(pic->DrawerNickBG->Object(), "Nick", {0, 0}, {w - 12, h * 0.12f}, "", h * 0.07f);
    pic->DrawerNick->color = {1, 1, 1, 1};
    pic->WordPromptTheyDrew = boxwidgets::Text(root.Object(), "Prompt", {0, h * 0.47f}, {w, h * 0.08f}, "", h * 0.06f);
    auto* trophy = boxwidgets::Panel(root.Object(), "CuratedTrophy", {w * 0.38f, h * 0.36f}, {h * 0.16f, h * 0.16f},
                                     {0.95f, 0.75f, 0.2f, 1});
    boxwidgets::Text(trophy->Object(), "Star", {0, 0}, {h * 0.16f, h * 0.16f}, "1", h * 0.1f);
    trophy->raycastTarget = false;
    pic->CuratedTrophy = &trophy->Object();
    // Shown only by DisplayAsCuratedImage(true).
    trophy->Object().SetActive(false);
    auto* select =
        boxwidgets::Panel(root.Object(), "SelectAsCurated", {0, 0}, {w * 0.6f, h * 0.14f}, {0.15f, 0.55f, 0.95f, 0.9f});
    select->raycastTarget = false;
    boxwidgets::Text(select->Object(), "Label", {0, 0}, {w * 0.6f, h * 0.14f}, services.Loc("ChainPickFavourite"),
                     h * 0.06f)
        ->raycastTarget = false;
    pic->SelectAsCuratedButton = select->Object().AddComponent<platform::Button>();
    // This button only looks like one: it takes no clicks, and the pick goes through
    // PictureButton, which covers the whole picture. PointerEnter and PointerExit show and hide
    // it.
    pic->SelectAsCuratedButton->SetInteractable(false);
    select->Object().SetActive(false);
    pic->SetDraggable(true);
    return *pic;
}

// Sets both coloured parts together, so nick bar and border always come from the same state.
void CurateablePic::Colour(const StateColorWrapper& colours) {
    if (DrawerNickBG) DrawerNickBG->color = colours.NickBackgroundColor;
    if (ContainerBorder) ContainerBorder->color = colours.BorderColor;
}

// Starts from the colours without hover and with the select button hidden. Both change at the next
// PointerEnter, which reads the flag set by the base call.
void CurateablePic::SetIsCurating(bool curating) {
    CurateablePic_Base::SetIsCurating(curating);
    Colour(curating ? CuratorNonHoverColors : ViewerColors);
    if (SelectAsCuratedButton) SelectAsCuratedButton->Object().SetActive(false);
    if (PictureButton) PictureButton->SetInteractable(curating);
}

// Clearing the flag first also switches off the hover methods, so moving the pointer later cannot
// paint over the colours of the result.
void CurateablePic::DisplayAsCuratedImage(bool wasCurated) {
    isCurating_ = false;
    chosen_ = wasCurated;
    if (CuratedTrophy) CuratedTrophy->SetActive(wasCurated);
    if (SelectAsCuratedButton) SelectAsCuratedButton->Object().SetActive(false);
    if (PictureButton) PictureButton->SetInteractable(false);
    Colour(wasCurated ? IsCuratedColors : ViewerColors);
}

// Works only while picking. Watchers get no hover sound, colour or select button.
void CurateablePic::PointerEnter() {
    if (!isCurating_) return;
    if (services_ != nullptr) services_->Sound("SFX_Hover", 1.0f);
    if (SelectAsCuratedButton) SelectAsCuratedButton->Object().SetActive(true);
    Colour(CuratorHoverColors);
}

// Once a pick is shown this returns early; DisplayAsCuratedImage has hidden the select button by
// then.
void CurateablePic::PointerExit() {
    if (!isCurating_) return;
    if (SelectAsCuratedButton) SelectAsCuratedButton->Object().SetActive(false);
    Colour(CuratorNonHoverColors);
}

// ---- phone ----------------------------------------------------------------------------

CurateablePic_M& CurateablePic_M::Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                                        const ChainPresentationServices& services) {
    auto& root = boxwidgets::Place(parent, name, {0, 0}, size);
    auto* pic = root.Object().AddComponent<CurateablePic_M>();
    pic->SetServices(services);
    // Laid out in shares of the size like the desktop picture, but the canvas is 14 narrower than
    // the frame, which leaves 7 of the frame on each side.
    const float w = size.x, h = size.y;
    pic->Frame = boxwidgets::Panel(root.Object(), "Frame", {0, 0}, size, pic->NormalFrame);
    pic->OpenViewerButton = root.Object().AddComponent<platform::Button>();
    // A tap on the phone opens the large viewer and does not pick by itself.
    pic->OpenViewerButton->onClick.Subscribe([pic] { pic->OpenViewer(); });
    pic->Background = boxwidgets::Panel(root.Object(), "Background", {0, h * 0.06f}, {w - 14, h * 0.74f}, {1, 1, 1, 1});
    pic->Background->raycastTarget = false;
    pic->LineContainer = &PresentationStrokeArea(pic->Background->Object(), "Lines");
    pic->PixelImageHost = &PresentationPixelImage(pic->Background->Object(), "PixelImage");
    // Only an empty place for now; Init puts the drawer's character into it.
    pic->Head = &boxwidgets::Place(root.Object(), "Head", {-w * 0.38f, -h * 0.42f}, {h * 0.12f, h * 0.12f}).Object();
    pic->DrawerNick =
        boxwidgets::Text(root.Object(), "Nick", {w * 0.08f, -h * 0.42f}, {w * 0.8f, h * 0.12f}, "", h * 0.08f);
    pic->WordPromptTheyDrew = boxwidgets::Text(root.Object(), "Prompt", {0, h * 0.47f}, {w, h * 0.08f}, "", h * 0.06f);
    // A half-transparent grey sheet over the full picture, alpha 0.55, so the drawing stays
    // visible beneath it. It takes no pointer hits.
    auto* grey = boxwidgets::Panel(root.Object(), "Greyscale", {0, 0}, size, {0.5f, 0.5f, 0.5f, 0.55f});
    grey->raycastTarget = false;
    pic->Greyscale = &grey->Object();
    grey->Object().SetActive(false);
    auto* trophy = boxwidgets::Panel(root.Object(), "CuratedTrophy", {w * 0.36f, h * 0.36f}, {h * 0.16f, h * 0.16f},
                                     {0.95f, 0.75f, 0.2f, 1});
    trophy->raycastTarget = false;
    pic->CuratedTrophy = &trophy->Object();
    trophy->Object().SetActive(false);
    return *pic;
}

void CurateablePic_M::Init(const std::string& drawerNick, const std::string& headCharacter, int idxInChain,
                           const std::string& prompt, bool localPlayer, std::function<void(int)> onSelectAsFavorite) {
    // The base goes first, so index, nick and pick action are already set when the viewer gets the
    // picture.
    CurateablePic_Base::Init(drawerNick, headCharacter, idxInChain, prompt, localPlayer, std::move(onSelectAsFavorite));
    // Needs SetViewer to have been called before. Without a viewer the picture is set up all the
    // same but registered nowhere.
    if (auto* viewer = Viewer()) {
        viewer->Register(*this);
        registeredViewer_ = viewer;
    }
    if (Greyscale) Greyscale->SetActive(false);
    // The local player's own drawing gets its own frame colour, which lasts until the result is
    // shown.
    if (Frame) Frame->color = localPlayer ? OwnFrame : NormalFrame;
    if (Head) {
        // An empty character name hides the head, and no figure is placed in it.
        Head->SetActive(!headCharacter.empty());
        if (!headCharacter.empty() && services_ != nullptr)
            services_->PlaceCharacter(*Head, headCharacter, CharacterAnim::Idle);
    }
}

// Watchers get false here, so their taps do not open the viewer.
void CurateablePic_M::SetIsCurating(bool curating) {
    CurateablePic_Base::SetIsCurating(curating);
    if (OpenViewerButton) OpenViewerButton->SetInteractable(curating);
}

// The opposite of the desktop picture, which marks only the winner: here the pictures not chosen
// are greyed as well. With index -1 no picture matches, so all of them turn grey.
void CurateablePic_M::DisplayAsCuratedImage(bool wasCurated) {
    isCurating_ = false;
    chosen_ = wasCurated;
    if (OpenViewerButton) OpenViewerButton->SetInteractable(false);
    if (CuratedTrophy) CuratedTrophy->SetActive(wasCurated);
    // A picture not chosen goes back to the normal frame, even the local player's own.
    if (Frame) Frame->color = wasCurated ? CuratedFrame : NormalFrame;
    if (Greyscale) Greyscale->SetActive(!wasCurated);
}

}  // namespace scrivora
