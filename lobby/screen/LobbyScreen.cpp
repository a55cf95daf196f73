// Builds the lobby scene in code: slot grid, ready buttons, canvas panel, chat, settings and the
// widgets around them.
#include "lobby/screen/LobbyScreen.h"

#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "core/PlatformIntegration.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "lobby/screen/LobbyChat_M.h"
#include "lobby/screen/LobbyDrawingArea.h"
#include "lobby/screen/LobbyName_M.h"
#include "lobby/state/LobbyManager_M.h"
#include "net/sync/CommonMessages.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/WaitThenFade.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {
namespace {

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using boxwidgets::TextButton;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Builds the lobby's scene and then serves as the view its manager works on. BuildLobbyScene makes
// the camera, event system and canvas, adds the screen, calls Build and creates the manager last,
// if there is a connection handler. Build adds its widgets in drawing order and in order of need:
// grid, side, chat, canvas panel, settings, cover. Callbacks that need Manager check it on each
// call, since it is still empty while Build runs. Afterwards the Show and Set methods push state
// into the widgets, while OnUpdate polls for a new match, the room code and the ready button's
// shake.
constexpr Color kBackdrop{0.96f, 0.93f, 0.86f, 1};
constexpr Color kPlaceholder{0.88f, 0.85f, 0.78f, 1};
constexpr Color kCrown{0.95f, 0.75f, 0.15f, 1};
constexpr Color kReady{0.20f, 0.62f, 0.32f, 1};
constexpr Color kMuted{0.45f, 0.45f, 0.48f, 1};
constexpr Color kStream{0.85f, 0.20f, 0.20f, 1};
constexpr Color kChatBack{0.97f, 0.97f, 0.97f, 1};

// Four panels of `colour` covering the rect (`centre`, `size`) but the `hole` in it (the
// hole's centre and `holeSize`, in the same parent's units), taking the pointer or not.
void FramePieces(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Vector2 hole,
                 Vector2 holeSize, Color colour, bool raycastTarget) {
    // For a 1280 wide rect centred on 0 and a 400 wide hole centred on -200, left is -640 and hl
    // is -400, so the left piece is 240 wide and centred on -520. The hole has to lie inside the
    // rect, or a piece gets a negative size.
    const float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
    const float bottom = centre.y - size.y / 2, top = centre.y + size.y / 2;
    const float hl = hole.x - holeSize.x / 2, hr = hole.x + holeSize.x / 2;
    const float hb = hole.y - holeSize.y / 2, ht = hole.y + holeSize.y / 2;
    auto piece = [&](const char* side, float x0, float x1, float y0, float y1) {
        Panel(parent, name + side, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, colour)->raycastTarget =
            raycastTarget;
    };
    // The side pieces take the full height and the other two just the hole's width, so no two
    // pieces overlap and a translucent colour would stay even at the corners.
    piece(".Left", left, hl, bottom, top);
    piece(".Right", hr, right, bottom, top);
    piece(".Top", hl, hr, ht, top);
    piece(".Bottom", hl, hr, bottom, hb);
}

// Slot sizes by grid size: desktop polaroids; phone big, medium and small cards.
Vector2 SlotSize(bool mobile, LobbyGridSize size) {
    // Desktop polaroids have the same base size in each grid. The phone table is indexed by the
    // enum's value, so its order must follow LobbyGridSize.
    static constexpr Vector2 kDesktop{180, 210};
    static constexpr Vector2 kPhone[3] = {{300, 300}, {220, 220}, {150, 150}};
    return mobile ? kPhone[static_cast<int>(size)] : kDesktop;
}


// A slot takes the grid's scale with z kept at 1: the grid scales z to 0, and the UI
// raycast cannot find a point on a rect flattened along z, so the slot's buttons would
// never be hit.
class ClickableGridCell final : public platform::Component, public IScaleHasConsequences {
public:
    void SetScale(platform::Vector3 scale) override {
        platform::RectTransform::Of(Object()).SetLocalScale({scale.x, scale.y, 1});
    }
};

SceneObject& StretchedChild(SceneObject& parent, const std::string& name) {
    SceneObject* object = SceneObject::Create(name, &parent);
    boxwidgets::Fill(*object);
    return *object;
}

}  // namespace

LobbyScreen::LobbyScreen(LobbyScreenDependencies d) : d_(std::move(d)) {
    // Pointers are taken through d_, because the parameter d has been moved from by now. What they
    // point to has to live as long as the settings page uses the services.
    services_.settings = &d_.context.settings;
    services_.state = &d_.context.state;
    services_.sounds = d_.sounds;
    services_.chat = &d_.context.chat;
    // Manager is looked up at the time of the call: BuildLobbyScene sets it after Build, and
    // leaves it empty when there is no connection handler.
    services_.togglePlayerReady = [this] {
        if (Manager) Manager->TogglePlayerReady();
    };
    // The shown mode's minimum on the page's limit control, kept for it while it is not built.
    services_.setPlayerLimitMin = [this](int min) {
        if (LobbyPlayerLimit_Abstract* limit = Settings.limit.Get()) limit->SetMin(min);
        else
            d_.context.limit.SetMin(min);
    };
    services_.languageChanged = d_.languageChanged;
    services_.uiTexts = d_.uiTexts;
    services_.localiseSmart = d_.localiseSmart;
    // Runs after the defaults above, so the extension can replace them as well as add to them.
    if (d_.extendSettingsServices) d_.extendSettingsServices(services_);
    // The router's system lines: the UI text with "{0}" filled or the argument after it
    // ("Game starting in 5"), else the smart text with the argument as the nick.
    if (!d_.context.chat.systemText)
        d_.context.chat.systemText = [texts = d_.uiTexts, smart = d_.localiseSmart](const LobbySystemLine& line) {
            // The chat keeps this function, so it captures its own copies of the two text sources
            // and not the screen. A systemText that is already set is left alone.
            std::string text = UiTextOf(texts, line.textKey);
            // A lookup counts as failed when it gives nothing, the key itself or the key behind
            // "UIKey."; a key K that comes back as "UIKey.K" therefore goes to the smart text.
            const bool missing = text.empty() || text == line.textKey || text == "UIKey." + line.textKey;
            if (missing && smart) return smart(line.textKey, {{"nick", line.argument}});
            if (line.argument.empty()) return text;
            // Replaces the first "{0}" and leaves a later one as it is.
            if (const auto at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, line.argument);
            return text + " " + line.argument;
        };
    // A click sound given by the caller wins. The default captures the sounds pointer and not the
    // screen.
    if (!d_.seams.clickSound && d_.sounds) d_.seams.clickSound = [s = d_.sounds] { s->ButtonClick(); };
}

LobbyScreen::~LobbyScreen() = default;

// Without a localiser the key is followed by the argument values in order of their names:
// MinutesApprox with time 5 reads "MinutesApprox 5".
std::string LobbyScreen::Smart(const std::string& key, const std::map<std::string, std::string>& args) const {
    if (d_.localiseSmart) return d_.localiseSmart(key, args);
    std::string text = key;
    for (const auto& [name, value] : args) text += " " + value;
    return text;
}

// The order of the steps matters. Later children of the root lie over earlier ones, so the canvas
// panel comes after the grid, the settings box after the panel and the black cover after both. The
// canvas part also uses Chat, which BuildChat creates.
void LobbyScreen::Build() {
    SceneObject& root = Object();
    // The camera clears to the paper colour; the backdrop covers the screen but the canvas
    // panel's drawing area, where the strokes (world objects) show. A piece of backdrop
    // closes the area while the panel is hidden.
    constexpr Vector2 kPanelCentre{-200, -15};
    const LobbyDrawingArea area = LobbyDrawingAreaOf(d_.isMobile);
    if (d_.buildCanvas) {
        // The area's centre is relative to the panel, while the backdrop is laid out on the root,
        // so the panel's own centre is added: (10, 5) in the panel becomes (-190, -10) here.
        const Vector2 hole{kPanelCentre.x + area.centre.x, kPanelCentre.y + area.centre.y};
        FramePieces(root, "Backdrop", {0, 0}, {1280, 720}, hole, area.size, kBackdrop, false);
        auto* closed = Panel(root, "BackdropOverCanvas", hole, area.size, kBackdrop);
        closed->raycastTarget = false;
        // OnToggleUI hides this piece while the canvas panel is shown and brings it back
        // afterwards.
        CanvasClosed = &closed->Object();
    } else {
        Panel(root, "Backdrop", {0, 0}, {1280, 720}, kBackdrop)->raycastTarget = false;
    }
    BuildGrid(root);
    BuildSide(root);
    BuildChat(root);

    // The lobby canvas panel, over the grid, opened and closed by its button.
    if (d_.buildCanvas) {
        // The panel around its drawing area; the area takes the pointer so that strokes do
        // not reach the slots under it.
        CanvasPanel = &Place(root, "LobbyCanvasPanel", kPanelCentre, kLobbyCanvasPanelSize).Object();
        FramePieces(*CanvasPanel, "LobbyCanvasPanel", {0, 0}, kLobbyCanvasPanelSize, area.centre, area.size,
                    Color{1, 1, 1, 1}, true);
        // Alpha 0 leaves the strokes behind the panel visible.
        Panel(*CanvasPanel, kLobbyDrawingAreaName, area.centre, area.size, Color{1, 1, 1, 0});
        LoadingLabel = Text(*CanvasPanel, "JoinProgress", {60, 245}, {560, 36}, "", 22);
        LoadingLabel->Object().SetActive(false);
        // The cues stand in a row from the left, 40 apart, at x -350, -310 and -270.
        for (int i = 0; i < 3; ++i) {
            auto* cue = Panel(*CanvasPanel, "Cue" + std::to_string(i), {-350.0f + 40.0f * static_cast<float>(i), 245},
                              {28, 28}, kCrown);
            Cues.push_back(cue->Object().AddComponent<ShakeVisualCue>());
        }
        auto* drawingInput = boxwidgets::TextInput(*CanvasPanel, "ChatInputDrawing", {170, -240}, {400, 40});
        if (auto* back = drawingInput->Object().GetComponent<platform::Image>()) back->color = kChatBack;
        // Called while the panel is still active and after its labels and cues exist. The hook
        // also gets the screen, and AttachReadyButton copies its state from the side's buttons, so
        // BuildSide must have run.
        d_.buildCanvas(*CanvasPanel, *this);
        CanvasPanel->SetActive(false);
        CanvasButton = TextButton(root, "CanvasButton", {-480, -330}, {260, 44}, Loc("LobbyCanvas"),
                                  [this] { ToggleCanvasPanel(); });
        if (Chat) {
            // Both inputs belong to the same chat: a line submitted under the drawing goes through
            // TryChat just like one from the lobby's input.
            Chat->DrawingObject = CanvasPanel;
            Chat->ChatInputDrawing = drawingInput;
            drawingInput->onSubmit.Subscribe([this](const std::string&) { Chat->TryChat(); });
        }
    }

    // The match settings box, hidden until the host opens it.
    auto* holder = SceneObject::Create("MatchOptions", &root);
    // Marks where the windows begin among the root's children; PlaceUnderWindows puts late
    // additions in front of this index.
    firstWindow_ = holder;
    Settings = BuildMatchSettingsPage(*holder, root, services_, d_.party);
    if (d_.extendSettingsPage && Settings.options && Settings.options->SettingsWindow.Get())
        d_.extendSettingsPage(Settings, *Settings.options->SettingsWindow.Get(), services_);

    // The phone's black cover at the Sync start.
    auto* cover = Panel(root, "BlackCover", {0, 0}, {4000, 4000}, Color{0, 0, 0, 1});
    // Far larger than the 1280 by 720 layout, so the edges stay covered on a screen of another
    // shape.
    BlackCover = &cover->Object();
    BlackCover->SetActive(false);

    auto* robot = root.AddComponent<StartRoboInstant>();
    robot->takeRequest = d_.takeInstantRobotRequest;
    // The mode is changed first so that Ok confirms the settings with the new mode. Each step is
    // skipped when its part of the page was not built.
    robot->switchToMlAndConfirm = [this] {
        if (Settings.modes) Settings.modes->ChangeModeAsHost(GameMode::ML, false);
        if (Settings.options) Settings.options->Ok();
    };
}

void LobbyScreen::BuildGrid(SceneObject& root) {
    const bool mobile = d_.isMobile;
    auto& area = Place(root, "PlayerGrid", {-200, -15}, {780, 540});
    // Under the canvas panel: hidden while the panel is shown, so that its drawing area
    // shows the strokes.
    gridGroup_ = area.Object().AddComponent<platform::CanvasGroup>();
    // Each grid fills the same area, so the phone's three grids lie on top of each other and the
    // list keeps just the current size's container active.
    auto makeGrid = [&](const std::string& name) {
        SceneObject& object = StretchedChild(area.Object(), name);
        auto* grid = object.AddComponent<ScalingGridLayout>();
        grid->SpacingType = ScalingGridLayout::SpacingOption::Fixed;
        grid->HorizontalAnchor = ScalingGridLayout::HorizontalAlignment::Center;
        return grid;
    };
    LobbyPlayerList::Layout layout;
    LobbyPlayerList_M::Layout phoneLayout;
    if (!mobile) {
        layout.grid = makeGrid("AvatarContainer");
        layout.rotate = layout.grid->Object().AddComponent<RotateChildrenAlternate>();
    } else {
        static constexpr const char* kNames[3] = {"Big_Host", "Medium_Host", "Small_Host"};
        // Together with the capacities 4, 8 and 16 these columns give 2, 2 and 4 rows.
        static constexpr int kColumns[3] = {2, 4, 4};
        for (int i = 0; i < 3; ++i) {
            ScalingGridLayout* grid = makeGrid(kNames[i]);
            grid->Columns = kColumns[i];
            // The desktop layout's default spacings serve the phone too: 40 by 30 for big cards
            // down to 20 by 14 for small ones.
            grid->Spacing = layout.spacings[i];
            phoneLayout.containers[i] = &grid->Object();
        }
    }

    LobbySlotTemplates templates;
    // The list keeps these templates after BuildGrid has returned, so the flag is captured by
    // value; a reference to the local would dangle.
    templates.makePlaceholder = [mobile](SceneObject& container, LobbyGridSize size) {
        auto* card = Panel(container, "[LobbyPlayerInvite]", {0, 0}, SlotSize(mobile, size), kPlaceholder);
        card->raycastTarget = false;
        Text(card->Object(), "Waiting", {0, 0}, SlotSize(mobile, size), "+", 48)->color = Color{1, 1, 1, 1};
        return &card->Object();
    };
    // Makes the objects of one slot and returns pointers to them. AttachSlot then adds the slot
    // component to the frame's object, so a missing Frame would mean no slot at all.
    templates.makeSlot = [this, mobile](SceneObject& container, LobbyGridSize size) {
        const Vector2 s = SlotSize(mobile, size);
        LobbySlotParts parts;
        auto* frame = Panel(container, "[LobbyPlayerInfo]", {0, 0}, s, parts.OtherFrame);
        SceneObject& slot = frame->Object();
        parts.Frame = frame;
        parts.SlotButton = slot.AddComponent<platform::Button>();
        // Positions and sizes are shares of the slot's size, so that one template fits each card.
        // On a 180 by 210 polaroid the pad is 14.4 and the character area 151.2 by 130.2; the
        // name's font size is 23.1 there and 16.5 on a 150 card.
        const float pad = s.x * 0.08f;
        auto& character = Place(slot, "Character", {0, s.y * 0.1f}, {s.x - 2 * pad, s.y * 0.62f});
        parts.CharacterArea = &character.Object();
        parts.NameLabel = Text(slot, "Name", {0, -s.y * 0.36f}, {s.x - pad, s.y * 0.2f}, "", s.y * 0.11f);
        auto* crown = Panel(slot, "HostCrown", {-s.x * 0.32f, s.y * 0.42f}, {s.x * 0.3f, s.y * 0.12f}, kCrown);
        Text(crown->Object(), "Label", {0, 0}, {s.x * 0.3f, s.y * 0.12f}, Loc("Host"), s.y * 0.07f);
        parts.HostCrown = &crown->Object();
        auto* muted = Panel(slot, "MutedIcon", {s.x * 0.32f, s.y * 0.42f}, {s.x * 0.3f, s.y * 0.12f}, kMuted);
        Text(muted->Object(), "Label", {0, 0}, {s.x * 0.3f, s.y * 0.12f}, Loc("LobbyMuted"), s.y * 0.07f)->color =
            Color{1, 1, 1, 1};
        parts.MutedIcon = &muted->Object();
        auto* ready = Panel(slot, "ReadyImg", {s.x * 0.3f, -s.y * 0.15f}, {s.y * 0.2f, s.y * 0.2f}, kReady);
        ready->Object().AddComponent<ScaleAppear>()->Sounds = d_.sounds;
        parts.ReadyImg = &ready->Object();
        parts.TrustIcon = &Place(slot, "TrustIcon", {-s.x * 0.36f, -s.y * 0.15f}, {s.y * 0.14f, s.y * 0.14f}).Object();
        parts.StreamerCamWrapper =
            &Panel(slot, "StreamerCam", {s.x * 0.38f, s.y * 0.25f}, {s.y * 0.08f, s.y * 0.08f}, kStream)->Object();
        parts.BadgeDisplay = &Place(slot, "Badge", {-s.x * 0.38f, s.y * 0.25f}, {s.y * 0.1f, s.y * 0.1f}).Object();
        // These marks depend on the player, who is not known yet, so a new slot starts without
        // them.
        for (auto* o :
             {parts.HostCrown.Get(), parts.MutedIcon.Get(), parts.ReadyImg.Get(), parts.StreamerCamWrapper.Get()})
            o->SetActive(false);
        if (mobile) {
            // The character's head in the top right corner, filled by the characters.
            parts.PlayerHeadArea =
                &Place(slot, "PlayerHead", {s.x * 0.36f, s.y * 0.1f}, {s.y * 0.2f, s.y * 0.2f}).Object();
            // "You" on the own slot, shown by the characters' part of the slot.
            auto* own = Text(slot, "OwnMark", {0, s.y * 0.42f}, {s.x * 0.3f, s.y * 0.12f}, Loc("You"), s.y * 0.08f);
            // Starts hidden; on the phone UpdateVisualInfo shows the objects in
            // AdditionalSelfObjects on the own slot.
            own->Object().SetActive(false);
            parts.AdditionalSelfObjects.emplace_back(&own->Object());
        } else {
            // The button row under the polaroid, opened by a click on the slot.
            auto& row = Place(slot, "ButtonWrapper", {0, -s.y * 0.5f - 22}, {s.x + 40, 40});
            parts.ButtonWrapper = &row.Object();
            // Four places share the row: a 180 wide slot gives a row of 220, places of 55 and
            // buttons of 51, centred on -82.5, -27.5, 27.5 and 82.5.
            const float w = (s.x + 40) / 4;
            // The buttons get no action here; they are handed over in the slot's parts.
            const auto button = [&](const std::string& name, const std::string& key, float x) {
                return TextButton(row.Object(), name, {x, 0}, {w - 4, 36}, Loc(key), {});
            };
            parts.KickButton = button("Kick", "LobbyKick", -1.5f * w);
            parts.ReportButton = button("Report", "Report", -0.5f * w);
            parts.MuteButton = button("Mute", "LobbyMute", 0.5f * w);
            // Takes the same place as Mute, as Profile does with Gift, so the two buttons of a
            // pair must not be visible together.
            parts.UnmuteButton = button("Unmute", "LobbyUnmute", 0.5f * w);
            parts.SendGiftButton = button("Gift", "LobbyGift", 1.5f * w);
            parts.ShowProfileButton = button("Profile", "LobbyProfile", 1.5f * w);
            parts.ShowProfileButton->Object().SetActive(false);
            parts.AvatarSelectButton = button("Wardrobe", "LobbyWardrobe", 0);
        }
        // With a dressSlot hook no ClickableGridCell is added, so keeping the slot's z scale
        // usable is then up to the hook.
        if (d_.seams.dressSlot) d_.seams.dressSlot(parts);
        else
            slot.AddComponent<ClickableGridCell>();
        return parts;
    };
    // The templates are moved into the list, so they have to be complete by now, and the phone's
    // containers must exist because the list fills them when it is created.
    if (mobile)
        PlayerList = area.Object().AddComponent<LobbyPlayerList_M>(phoneLayout, std::move(templates), d_.seams,
                                                                   &d_.context.colours);
    else
        PlayerList =
            area.Object().AddComponent<LobbyPlayerList>(layout, std::move(templates), d_.seams, &d_.context.colours);
    PlayerList->BindLobby(&d_.party);
    // The buttons this switches are made later, in BuildSide, so the hook must not fire while the
    // grid is being built.
    PlayerList->onOwnReady = [this](bool ready) { ConfigureLocalUserReady(ready); };
    // Between the drawing canvas's button and Ready.
    if (d_.buildWaitingHeads) d_.buildWaitingHeads(Place(root, "WaitingHeads", {-25, -310}, {630, 60}).Object());
}

void LobbyScreen::BuildSide(SceneObject& root) {
    LeaveButton = TextButton(root, "Leave", {-560, 320}, {130, 44}, Loc("LobbyLeave"), [this] {
        if (Manager) Manager->ClickDisconnect();
    });

    // The lobby name: the host's editor, the others' text.
    auto& nameArea = Place(root, "LobbyName", {-200, 325}, {560, 50});
    // The phone's editor has Ok and Cancel beside a shorter input (no end of editing).
    SceneObject& editor = Place(nameArea.Object(), "NameEditor", {0, 0}, {560, 50}).Object();
    // On the phone the input spans x -270 to 90, Ok 100 to 190 and Cancel 195 to 275, which fits
    // the 560 wide editor.
    auto* input = boxwidgets::TextInput(editor, "NameInput", {d_.isMobile ? -90.0f : 0.0f, 0},
                                        {d_.isMobile ? 360.0f : 540.0f, 46});
    auto* shown = Text(nameArea.Object(), "NameText", {0, 0}, {540, 46}, "", 28);
    // Evaluated on each call, so a user name that becomes known later is picked up. Without a name
    // source the nick is empty.
    auto defaultName = [this] {
        return Smart("LobbyDefaultName", {{"nick", d_.ownUserName ? d_.ownUserName() : std::string()}});
    };
    if (d_.isMobile) {
        auto* phone = nameArea.Object().AddComponent<LobbyName_M>(d_.context.name, defaultName);
        TextButton(editor, "NameOk", {145, 0}, {90, 46}, Loc("DialogOk"), [phone] { phone->Ok(); });
        TextButton(editor, "NameCancel", {235, 0}, {80, 46}, "X", [phone] { phone->Cancel(); });
        phone->AdditionalLobbyName = Text(root, "AdditionalLobbyName", {-200, 288}, {560, 24}, "", 18);
        Name = phone;
    } else {
        Name = nameArea.Object().AddComponent<LobbyName>(d_.context.name, defaultName);
    }
    Name->BindLobby(&d_.party);
    Name->NameInput = input;
    // The target is the whole editor and not just the input, so that the phone's Ok and Cancel go
    // with it.
    Name->DisableTarget = &editor;
    Name->ReadOnlyView = shown;
    // Gives an empty name until the player list has shown a host, whose nick it stores at the end
    // of a refresh.
    Name->hostDefaultName = [this] {
        const std::string host = PlayerList ? PlayerList->HostPlayerNick() : std::string();
        return host.empty() ? std::string() : Smart("LobbyDefaultName", {{"nick", host}});
    };

    BuildRoomCode(root);
    auto* modifierObject = Place(root, "Modifier", {430, 278}, {400, 36})
                               .Object()
                               .AddComponent<GameModifierLabel>(d_.uiTexts, d_.languageChanged);
    modifierObject->ModLabel = Text(modifierObject->Object(), "Label", {0, 0}, {400, 36}, "", 22);
    Modifier = modifierObject;

    auto& words = Place(root, "WordlistArea", {430, 232}, {400, 44});
    WordlistArea = &words.Object();
    WordlistLabel = Text(words.Object(), "Wordlist", {-70, 0}, {250, 40}, "", 22);
    WordlistButton = TextButton(words.Object(), "ViewWordlist", {130, 0}, {130, 40}, Loc("LobbyViewWords"), [this] {
        if (Manager) Manager->ChooseOrViewWordlist();
    });

    auto* estimate = Text(root, "Estimate", {430, 192}, {400, 36}, "", 22);
    // The component supplies the minutes and this turns them into text; 12 is passed on as the
    // argument time with the value "12".
    Estimate = estimate->Object().AddComponent<EstimatedTimeSync>(
        estimate,
        [this](int minutes) {
            return Smart("MinutesApprox", {{"time", std::to_string(minutes)}});
        },
        d_.languageChanged);
    Estimate->BindLobby(&d_.party);

    SettingsButton = TextButton(root, "SettingsButton", {430, 146}, {260, 48}, Loc("LobbyMatchSettings"), [this] {
        if (Settings.options) Settings.options->OpenMatchOptions();
    });

    ReadyButton = TextButton(root, "Ready", {430, -310}, {260, 60}, Loc("LobbyReady"), [this] {
        if (Manager) Manager->TogglePlayerReady();
    });
    // Lies exactly on the Ready button and makes the same toggle call. ConfigureLocalUserReady
    // keeps one of the two active, and the lobby starts with Ready.
    UnreadyButton = TextButton(root, "Unready", {430, -310}, {260, 60}, Loc("LobbyNotReady"), [this] {
        if (Manager) Manager->TogglePlayerReady();
    });
    UnreadyButton->Object().SetActive(false);
    ReadyCountLabel = Text(root, "ReadyCount", {600, -310}, {80, 40}, "", 22);

    InviteButton = TextButton(root, "Invite", {-420, 320}, {130, 44}, Loc("LobbyInvite"), [this] {
        // The record is read at the click and not at build time, because the room code arrives
        // with it. Without a code there is neither a sound nor an invite.
        const auto spec = d_.party.GameSpec();
        if (!spec || spec->RoomCode.empty()) {
            LogHelper::Warn("Failed to read room code from GameSpec");
            return;
        }
        if (d_.seams.clickSound) d_.seams.clickSound();
        if (PlatformObject* store = d_.storePlatform ? d_.storePlatform->Current() : nullptr)
            store->InviteToRoom(spec->RoomCode);
    });
    // The store platform's invites (none on the desktop stores or a browser login).
    PlatformObject* store = d_.storePlatform ? d_.storePlatform->Current() : nullptr;
    if (store == nullptr) LogHelper::Warn("Unable to configure invite button: Current Platform not available");
    // The button exists in any case and is hidden when there is no store platform or it has no
    // invites. This is decided once, while the lobby is built.
    InviteButton->Object().SetActive(store != nullptr && store->HasInvite());
}

void LobbyScreen::BuildRoomCode(SceneObject& root) {
    constexpr const char* kNoCode = "----";
    auto& area = Place(root, "RoomCodeArea", {430, 320}, {400, 44});
    SceneObject& a = area.Object();
    // The title ends at x -40 and the code's box begins at -35; right alignment keeps the title
    // next to the code in each language.
    auto* title = Text(a, "RoomCodeTitle", {-120, 0}, {160, 40}, Loc("RoomCode"), 20);
    title->EditSettings().horizontal = platform::HorizontalAlignment::Right;
    // The code comes from the host's record: plain text.
    RoomCode.code = Text(a, "RoomCode", {25, 0}, {120, 40}, kNoCode, 28);
    RoomCode.code->SetRichText(false);
    // Sits exactly over the code's place, so the mask and the code must not be shown together.
    RoomCode.mask = Text(a, "RoomCodeMask", {25, 0}, {120, 40}, "****", 28);
    RoomCode.mask->Object().SetActive(false);
    RoomCode.copy = TextButton(a, "CopyRoomCode", {145, 0}, {100, 40}, Loc("CopyRoomCode"), {});
    // There is nothing to copy while the label still shows the dashes.
    RoomCode.copy->SetInteractable(false);
    auto* copied = Text(a, "RoomCodeCopied", {25, -34}, {300, 28}, Loc("CopiedClipboard"), 18);
    auto* fade = copied->Object().AddComponent<WaitThenFade>();
    fade->Target = copied->Object().AddComponent<platform::CanvasGroup>();
    // Invisible until the fade is run, so the "copied" line does not show when the lobby opens.
    fade->Target->alpha = 0;
    fade->OnlyOut = true;
    fade->WaitTime = 1.5f;
    RoomCode.confirm = fade;
    RoomCode.area = &a;
    RoomCodeLabel = RoomCode.code;
    // The label has one writer: either the attached owner of the room code or this screen's
    // OnUpdate. With both, OnUpdate would write the plain code into a label the owner controls.
    writesRoomCode_ = !d_.attachRoomCode;
    if (d_.attachRoomCode) d_.attachRoomCode(RoomCode);
}

void LobbyScreen::BuildChat(SceneObject& root) {
    // The phone folds the log into a full view over a one-line reduced view.
    SceneObject* full = d_.isMobile ? &Place(root, "FullChat", {430, -45}, {400, 330}).Object() : &root;
    // On the phone the view sits at the centre of the full chat, which itself stands at (430,
    // -45), so both layouts show the log in the same place.
    auto* view = Panel(*full, "ChatView", d_.isMobile ? Vector2{0, 0} : Vector2{430, -45}, {400, 330}, kChatBack);
    // Clips the log, whose text grows taller than the view.
    view->Object().AddComponent<platform::RectMask>();
    SceneObject* content = SceneObject::Create("ChatContent", &view->Object());
    auto& rect = platform::RectTransform::Of(*content);
    // Anchored to the view's top edge with its pivot at the top left, so added lines extend it
    // downwards. The width is the view's less 16, 384 of 400, and the offset of 8 leaves the same
    // margin on both sides.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({-16, 330});
    rect.SetAnchoredPosition({8, 0});
    auto* label = content->AddComponent<platform::Label>();
    label->EditSettings().fontSize = 20;
    label->EditSettings().vertical = platform::VerticalAlignment::Top;
    label->color = boxwidgets::InkColour();
    label->raycastTarget = false;
    // Takes over the height: the 330 above is a start value, and the text's preferred height
    // replaces it so that the scroll range follows the log.
    content->AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(platform::FitMode::PreferredSize);
    auto* scroll = view->Object().AddComponent<platform::ScrollRect>();
    scroll->content = &rect;

    auto* input = boxwidgets::TextInput(root, "ChatInputLobby", {380, -240}, {300, 44});
    LobbyChatHooks hooks;
    // The message is also sent to the local player, so nothing is added to the log here; posting
    // it as well would show the own line twice. Without a lobby the text is dropped.
    hooks.send = [this](const std::string& text) {
        LobbySyncController* sync = d_.party.Sync();
        if (sync == nullptr) return;
        auto msg = std::make_shared<CommonMessages::PlayerChatMsg>();
        msg->Message = text;
        sync->SendToEveryoneIncludingSelf(msg, false);
    };
    // Asks the player list at the time of the call, so a mute made during the lobby counts for the
    // next message.
    hooks.isMuted = [this](const std::string& id) { return PlayerList && PlayerList->IsPlayerMuted(id); };
    hooks.localPlayerId = [this] {
        LobbySyncController* sync = d_.party.Sync();
        return sync ? sync->Match().LocalPlayerId() : std::string();
    };
    hooks.chatSendSound = d_.chatSendSound;
    hooks.chatReceivedSound = d_.chatReceivedSound;
    if (d_.isMobile) {
        auto* phone = root.AddComponent<LobbyChat_M>(d_.context.chat, d_.context.shortcuts, std::move(hooks));
        // Needs the chat component for its callbacks, and fills in the view fields that the
        // desktop chat does not have.
        BuildPhoneChatViews(root, *full, *phone);
        Chat = phone;
    } else {
        Chat = root.AddComponent<LobbyChat>(d_.context.chat, d_.context.shortcuts, std::move(hooks));
    }
    Chat->ChatInputLobby = input;
    Chat->ChatText.emplace_back(label);
    Chat->ScrollRect.emplace_back(scroll);
    // Chat is used without a check, which holds because it was set just above and lives on the
    // same root as the input and the Send button.
    input->onSubmit.Subscribe([this](const std::string&) { Chat->TryChat(); });
    SendButton = TextButton(root, "Send", {580, -240}, {90, 44}, Loc("LobbySend"), [this] { Chat->SendMessage(); });
}

void LobbyScreen::BuildPhoneChatViews(SceneObject& root, SceneObject& full, LobbyChat_M& chat) {
    if (d_.sounds) {
        chat.clickSound = [s = d_.sounds] { s->ButtonClick(); };
        chat.backSound = [s = d_.sounds] { s->ButtonBack(); };
    }
    auto* reduced = Panel(root, "ReducedChat", {430, 70}, {400, 64}, kChatBack);
    auto* open = reduced->Object().AddComponent<platform::Button>();
    // Captures the chat by reference: the component sits on the root that also holds this button,
    // so it must not be removed on its own.
    open->onClick.Subscribe([&chat] { chat.OpenFullChat(); });
    auto* line = Text(reduced->Object(), "ReducedChatMsg", {-20, 0}, {340, 56}, "", 20);
    line->color = boxwidgets::InkColour();
    line->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    // The label lies over the panel's button; if it took the pointer, a tap on the text would not
    // reach the panel itself.
    line->raycastTarget = false;
    auto* more = Text(reduced->Object(), "MoreLabel", {172, 0}, {44, 56}, "...", 26);
    more->color = boxwidgets::InkColour();
    more->raycastTarget = false;
    // Placed in the top right corner: it ends at 196 by 161 in a view that reaches 200 by 165.
    TextButton(full, "CloseFullChat", {176, 141}, {40, 40}, "X", [&chat] { chat.CloseFullChat(); });
    chat.ReducedChat = &reduced->Object();
    chat.FullChat = &full;
    chat.ReducedChatMsg = line;
    chat.idleLine = Loc("Chat");
    chat.MoreLabel = &more->Object();
    // The phone starts with the reduced line, and a tap on it opens this view. It is hidden last,
    // when its contents are in place.
    full.SetActive(false);
}

void LobbyScreen::OnUpdate() {
    WatchJoinsAndLeaves();
    if (writesRoomCode_) {
        const auto spec = d_.party.GameSpec();
        const std::string code = spec ? spec->RoomCode : std::string();
        // An empty code is ignored, so a record without one leaves the last code on the label. The
        // comparison keeps the text from being set again on each update.
        if (!code.empty() && code != shownRoomCode_) {
            shownRoomCode_ = code;
            RoomCodeLabel->SetText(code);
        }
    }
    // The ready button's shaker: a small wiggle while the start waits for this player.
    auto& ready = platform::RectTransform::Of(ReadyButton->Object());
    if (shaking_ && readyInteractable_) {
        // The phase grows by 20 radians a second, so one swing of 3 degrees to either side takes
        // about 0.31 seconds at any frame rate.
        shakePhase_ += static_cast<float>(GetRuntime().DeltaTime()) * 20.0f;
        ready.SetLocalEulerAngles({0, 0, 3.0f * std::sin(shakePhase_)});
    } else if (shakePhase_ != 0) {
        // Puts the button upright once when the shaking ends; with the phase at 0 later updates
        // leave its rotation alone.
        shakePhase_ = 0;
        ready.SetLocalEulerAngles({0, 0, 0});
    }
}

// Polled, since the lobby and its match can be replaced while the screen lives. Both subscriptions
// are dropped before the new match is used, so the old match posts no more lines and none appears
// twice.
void LobbyScreen::WatchJoinsAndLeaves() {
    LobbySyncController* sync = d_.party.Sync();
    const ISkiffMatchLink* match = sync ? &sync->Match() : nullptr;
    if (match == watched_) return;
    watched_ = match;
    joined_.Reset();
    left_.Reset();
    if (sync == nullptr) return;
    // Captured by value in both handlers below, because this local is gone when they run.
    const auto nick = [this](const SkiffPresence& p) {
        // Sanitised in either case, whether the name comes from the hook or straight from the
        // presence.
        return TalvenStringExt::SanitizeNick(d_.seams.displaySafeName ? d_.seams.displaySafeName(p) : p.Username);
    };
    joined_ = sync->Match().OnRemotePlayerJoined.SubscribeScoped([this, nick](const SkiffPresence* p) {
        if (p != nullptr) d_.context.chat.PostSystem(Smart("UIJoinedLobby", {{"nick", nick(*p)}}));
    });
    left_ = sync->Match().OnRemotePlayerLeft.SubscribeScoped([this, nick](const SkiffPresence* p) {
        const auto spec = d_.party.GameSpec();
        // In a running AIBattleRoyal match a leave is not announced. Without a record the line is
        // posted.
        if (p == nullptr || (spec && spec->InMatch && spec->Mode == GameMode::AIBattleRoyal)) return;
        d_.context.chat.PostSystem(Smart("UILeftLobbyIntentional", {{"nick", nick(*p)}}));
    });
}

void LobbyScreen::OnDestroyed() {
    // The handlers capture the screen, so they must be gone before it is.
    joined_.Reset();
    left_.Reset();
}

void LobbyScreen::ShowPlayers(const GameSpec& spec) {
    if (PlayerList) PlayerList->UpdatePlayersToShow(spec);
}

// Follows the own slot through the list's onOwnReady hook and not the click, so the buttons show
// the state the slot has taken. The canvas panel's button is kept in step.
void LobbyScreen::ConfigureLocalUserReady(bool ready) {
    ReadyButton->Object().SetActive(!ready);
    UnreadyButton->Object().SetActive(ready);
    if (LobbyDrawingReadyButton* canvas = CanvasReady.Get()) canvas->InformReady(ready);
}

void LobbyScreen::SetReadyButtonsInteractable(bool interactable) {
    // Remembered for two readers: the shake in OnUpdate stops while the buttons are disabled, and
    // a canvas button attached later starts with the same state.
    readyInteractable_ = interactable;
    ReadyButton->SetInteractable(interactable);
    UnreadyButton->SetInteractable(interactable);
    if (LobbyDrawingReadyButton* canvas = CanvasReady.Get()) canvas->SetInteractable(interactable);
}

void LobbyScreen::ShowReadyCount(int ready, int total) {
    // Two ready players of five read "2/5".
    ReadyCountLabel->SetText(std::to_string(ready) + "/" + std::to_string(total));
    if (LobbyDrawingReadyButton* canvas = CanvasReady.Get()) canvas->InformCount(ready, total);
}

void LobbyScreen::ShowWordlist(const LobbyWordlistView& view) {
    WordlistArea->SetActive(view.showArea);
    // The name comes from the host's record: shown as plain text.
    WordlistLabel->SetText(TalvenStringExt::SanitizeWord(view.showPlayerWords ? Loc("LobbyPlayerWords") : view.name));
    // The button is a child of the area, so it can be seen only while showArea is set too.
    WordlistButton->Object().SetActive(view.showViewButton);
}

void LobbyScreen::ShowModifier(GameSpecialMode modifier) {
    if (Modifier) Modifier->Set(modifier);
}

void LobbyScreen::OpenSettingsWindow() {
    if (Settings.options) Settings.options->OpenMatchOptions(false, true);
}

void LobbyScreen::PlaceUnderWindows(SceneObject& child) {
    // Taking the first window's index pushes the windows up by one: with the settings box at 20,
    // the child becomes 20 and the box 21. An object with another parent is left where it is,
    // since its index counts among other siblings.
    if (firstWindow_ != nullptr && child.Parent() == &Object()) child.SetSiblingIndex(firstWindow_->SiblingIndex());
}

void LobbyScreen::RestoreHostSettings() {
    if (!Settings.options) return;
    // The stored values are restored first, so that SetValuesForHost works on them and not on what
    // the page held before.
    Settings.options->RestoreFromPersistedValues(false);
    Settings.options->SetValuesForHost();
}

void LobbyScreen::ReloadSettings(const GameSpec&) {
    if (Settings.options) Settings.options->ReloadGameSpec(true);
}

void LobbyScreen::ShowBlackCover() {
    if (BlackCover) BlackCover->SetActive(true);
}

void LobbyScreen::NotifyCues() {
    for (auto* cue : Cues) cue->Notify();
}

void LobbyScreen::SetLoadingText(const std::optional<std::string>& text) {
    // The label exists only when the canvas panel was built; otherwise the progress text is
    // ignored.
    if (!LoadingLabel) return;
    // No value hides the label, while an empty string leaves it active with no text.
    LoadingLabel->Object().SetActive(text.has_value());
    if (text) LoadingLabel->SetText(*text);
}

void LobbyScreen::OnToggleUI(bool shown) {
    if (CanvasClosed) CanvasClosed->SetActive(!shown);
    // Hidden through alpha and not deactivated, so the list under it stays active and goes on
    // following the match.
    if (gridGroup_) gridGroup_->alpha = shown ? 0.0f : 1.0f;
}

// The canvas panel's button can arrive after the lobby's state is set, so it is brought up to date
// here: ready is read from which of the two lobby buttons is active, and the enabled state from
// the remembered flag.
void LobbyScreen::AttachReadyButton(LobbyDrawingReadyButton& button) {
    CanvasReady = &button;
    if (platform::Button* ready = button.ReadyButton.Get())
        ready->onClick.Subscribe([this] {
            if (Manager) Manager->TogglePlayerReady();
        });
    button.InformReady(UnreadyButton != nullptr && UnreadyButton->Object().ActiveSelf());
    button.SetInteractable(readyInteractable_);
}

void LobbyScreen::ToggleCanvasPanel() {
    if (CanvasPanel) CanvasPanel->SetActive(!CanvasPanel->ActiveSelf());
}

LobbyScreen& BuildLobbyScene(LobbyScreenDependencies d) {
    platform::Runtime& runtime = d.runtime;
    auto* camera = SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>();
    // With a canvas panel the clear colour is the white paper seen through the backdrop's hole;
    // without one it matches the backdrop.
    camera->backgroundColor = d.buildCanvas ? Color{1, 1, 1, 1} : kBackdrop;
    platform::EventSystem* events = platform::EventSystem::Current();
    // An event system that already exists is shared, unless the caller brings its own input
    // source, which gets a new one and leaves the existing one as it was.
    if (events == nullptr || d.inputSource != nullptr)
        events = SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    if (d.input) events->SetInput(d.input);
    if (d.inputSource) events->SetInputSource(d.inputSource);

    SceneObject* root = &MakeScreenCanvas(runtime, "LobbyScreen");

    // Whatever the manager needs is taken out of d now, because d is moved into the screen below
    // and must not be read after that.
    LobbyConnectionHandler* handler = d.handler;
    LobbyPartyContext& party = d.party;
    platform::KeyValueStore& preferences = d.preferences;
    LobbyManagerHooks hooks = d.managerHooks;
    hooks.isMobile = d.isMobile;
    ILobbyChat* chat = &d.context.chat;
    ILobbyCanvasLink* canvas = d.canvas;
    auto* screen = root->AddComponent<LobbyScreen>(std::move(d));
    // Build runs before the manager is made, because the manager receives the finished screen as
    // its view.
    screen->Build();
    // Without a handler the scene stands alone and Manager stays empty; its buttons then do
    // nothing.
    if (handler == nullptr) return *screen;
    SceneObject* managerObject = SceneObject::Create(runtime, "LobbyManager");
    const LobbyRouterPartners partners{nullptr, chat, canvas};
    if (hooks.isMobile)
        screen->Manager = managerObject->AddComponent<LobbyManager_M>(*handler, party, preferences, screen, partners,
                                                                      std::move(hooks));
    else
        screen->Manager =
            managerObject->AddComponent<LobbyManager>(*handler, party, preferences, screen, partners, std::move(hooks));
    return *screen;
}

}  // namespace scrivora
