#pragma once
// The client's dialog manager. Every box gets a canvas of its own whose sorting order is
// the next number of its priority's counter (low from 1000, high from 15000, never reset),
// so the box opened last lies on top of its priority and every high-priority box above
// every low-priority one. A box made for a call shows one frame plus 0.05 s of game time
// after it (so not while a match is paused); the pause-menu, reward and event boxes are
// made once at start and re-shown at once. Closed boxes leave empty canvases that the
// next new box sweeps.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/dialogs/BoxTemplates.h"
#include "app/dialogs/DialogServices.h"
#include "app/dialogs/GetTextPromptBox.h"
#include "app/dialogs/InfoBox.h"
#include "app/dialogs/PromptBoxes.h"
#include "app/dialogs/QuitOrLobbyBox.h"
#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "app/text/TranslateKey.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Canvas.h"

namespace scrivora {

enum class MsgPriority { LowPriority = 0, HighPriority = 1 };

// The match's game mode (net/party/MatchEnums.h); declared here alone because that header
// and the text layer both name a `Language`.
enum class GameMode : std::uint8_t;

class DefaultKeyDistributor;
class ReportIssue;
class RewardInfoBox;
class EventCardInfoBox;
class InGameRatingInfoBox;

class BoxManager final : public platform::Component {
public:
    BoxManager(DialogServices services, BoxTemplateRegistry templates);
    ~BoxManager() override;

    int CharCountForLongInfo = 50;

    // --- hooks the composition root installs
    // The relay client's notice (RelayClientHooks::ShowInfoBox): the text of "UIKey.<key>"
    // in a high-priority info box. Main thread.
    void ShowInfoBoxForKey(const std::string& translateKey);
    // LocalisationHooks::raiseAgainOnDialogManager: raises two frames later on this manager,
    // or answers false once the manager is gone.
    std::function<bool(std::function<void()>)> RaiseAgainHook();

    // --- boxes made for one call
    void ShowInfoBox(const std::string& text, bool force = false, std::optional<platform::Color> colour = std::nullopt,
                     MsgPriority priority = MsgPriority::LowPriority);
    CloseAction ShowPromptBox(const std::string& text, BoxCallback accept, BoxCallback cancel = {},
                              std::optional<platform::Color> colour = std::nullopt,
                              MsgPriority priority = MsgPriority::LowPriority, const std::string& okText = {});
    CloseAction ShowKickBox(const std::string& nick, const std::optional<DialogCharacter>& character, BoxCallback kick,
                            MsgPriority priority = MsgPriority::LowPriority);
    CloseAction ShowWaitBox(BoxCallback cancel = {}, std::optional<platform::Color> colour = std::nullopt,
                            MsgPriority priority = MsgPriority::LowPriority);
    CloseAction ShowWaitBox(const std::string& message, BoxCallback cancel = {},
                            std::optional<platform::Color> colour = std::nullopt,
                            MsgPriority priority = MsgPriority::LowPriority);
    CloseAction ShowGetTextBox(GetTextRequest request, MsgPriority priority = MsgPriority::LowPriority);
    void ShowReportBox(PlayerReportContext context, const std::string& reportedNick, const std::string& reportedId,
                       const std::optional<DialogCharacter>& character,
                       std::function<void(const std::string&)> reportSentHandler,
                       MsgPriority priority = MsgPriority::LowPriority);
    void ShowMailConfirmationDialogue();
    void ShowInGameRatingPrompt();
    void ShowPollNotificationDialogue();
    void ShowGiftReceived(const std::string& senderName, const DialogCharacter& character);
    void ShowGiftReceived(TranslateKey key, const DialogCharacter& character);
    void ShowGiftReceived(SmartTLKey key, const DialogCharacter& character, const SmartArgs& model);
    // Kinds that later subsystems fill: the box is made and runs by itself (or the owner
    // calls its Show on the returned object). Nothing without a template.
    platform::SceneObject* ShowTemplateBox(BoxKind kind, MsgPriority priority);
    platform::SceneObject* ShowAccountLinkBox() {
        return ShowTemplateBox(BoxKind::LinkAccount, MsgPriority::LowPriority);
    }
    platform::SceneObject* ShowBRMLLeaderboard() {
        return ShowTemplateBox(BoxKind::BRLeaderboard, MsgPriority::LowPriority);
    }
    platform::SceneObject* ShowUserNameRegDialogue() {
        return ShowTemplateBox(BoxKind::UsernameReg, MsgPriority::HighPriority);
    }
    platform::SceneObject* ShowUserNameChangeDialogue() {
        return ShowTemplateBox(BoxKind::UsernameChange, MsgPriority::HighPriority);
    }
    platform::SceneObject* ShowBrowserLoginBox() {
        return ShowTemplateBox(BoxKind::BrowserLogin, MsgPriority::HighPriority);
    }

    // --- cached boxes
    CloseAction ShowLeaveBox(BoxCallback mainMenu, BoxCallback cancel, GameMode mode,
                             MsgPriority priority = MsgPriority::LowPriority);
    CloseAction ShowLeaveReturnLobbyBox(BoxCallback mainMenu, BoxCallback cancel, BoxCallback returnToLobby,
                                        GameMode mode);
    CloseAction ShowConfirmLeaveBox(const std::string& text, BoxCallback confirm, BoxCallback cancel);
    RewardInfoBox* ShowRewardInfoBox();
    EventCardInfoBox* InstantiateEventCardInfoBox();
    void ShowSettings();
    void ShowFeedback(MsgPriority priority = MsgPriority::LowPriority);
    void ShowEventNotification();
    // Hides the cached box holding `box` (its own object or one above it); false when no
    // cached box holds it.
    bool DisableBox(platform::Component* box);

    bool IsPortrait() const;
    const BoxTemplate& GetTemplate(BoxKind kind) const;
    // A subsystem above the frame fills the kinds it owns (the account dialogs, say) once
    // at start-up, before the first box of that kind is shown.
    // The settings box is built on its first showing, and a settings template set after that
    // replaces the built box.
    void SetTemplate(BoxKind kind, BoxVariants variants);

    // --- state the boxes share (one per client)
    DialogServices& Services() { return services_; }
    Localisation& Loc() const { return *services_.loc; }
    DialogKeyEvents& Keys();
    // The key events boxes listen to from now on (the root's keyboard configuration); it must
    // outlive the manager. Refused, with an error, once a box has listened to the manager's own.
    void UseKeys(DialogKeyEvents& keys);
    std::string& LastInfoText() { return lastInfoText_; }
    std::set<std::string>& ReportedIds() { return reportedIds_; }                      // players reported in this run
    platform::Handle<platform::Component>& RatingBoxInstance() { return ratingBox_; }  // the one rating box
    // The open first-nickname dialog (UsernameRegistrationDialog): one per manager.
    platform::Handle<platform::Component>& UsernameRegInstance() { return usernameReg_; }
    const platform::Handle<platform::Component>& UsernameRegInstance() const { return usernameReg_; }
    platform::Event<> OnQuitBoxClosed;  // any leave box closed by one of its choices
    platform::Event<> OnGiftDialogueClosed;
    std::set<const platform::Component*>& GiftDialogues() { return gifts_; }
    bool IsGiftVisible() const { return !gifts_.empty(); }

    // --- for tests and tools
    int LowPrio() const { return lowPrio_; }
    int HighPrio() const { return highPrio_; }
    platform::SceneObject* VariableCanvasContainer() const { return variable_; }
    platform::SceneObject* CachedCanvasContainer() const { return cached_; }
    // The canvas holding a box (its nearest canvas above it).
    static platform::Canvas* CanvasOf(const platform::Component& box);
    static bool IsShown(const platform::Component& box);
    QuitOrLobbyBox* CachedLeaveGameBox = nullptr;
    QuitOrLobbyBox* CachedReturnLeaveBox = nullptr;
    QuitOrLobbyBox* CachedReturnLeaveBoxRobot = nullptr;
    PromptCancelOkayBox* CachedConfirmLeaveBoxShort = nullptr;
    PromptCancelOkayBox* CachedConfirmLeaveBoxLong = nullptr;
    platform::SceneObject* CachedSettingsBox = nullptr;
    platform::SceneObject* CachedEventNotificationBox = nullptr;
    platform::SceneObject* CachedReportIssueBox = nullptr;
    platform::SceneObject* CachedReportIssueBox_Portrait = nullptr;
    platform::SceneObject* CachedRewardInfoBox = nullptr;

    // The canvas prototype every box canvas copies (a canvas and a scaler).
    BoxTemplate CanvasProto;

protected:
    void OnStarted() override;
    void EnsureContainers();

private:
    template <class T>
    T* MakeBox(BoxKind kind, MsgPriority priority);
    template <class T>
    T* MakeBoxFrom(const BoxTemplate& t, MsgPriority priority);
    platform::SceneObject* CreateNewCanvasForPrio(MsgPriority priority, platform::SceneObject& container,
                                                  bool sweep = true);
    void UpdateCanvasPrio(platform::Canvas& canvas, MsgPriority priority);
    platform::TimedStep FlipFlopCanvas(platform::Handle<platform::Canvas> canvas);
    platform::SceneObject* CreateAndCache(const BoxTemplate& t);
    platform::SceneObject* BuildBox(const BoxTemplate& t, platform::SceneObject& canvas);
    void UpdateAndShowCanvas(platform::Component* box, MsgPriority priority);
    void UpdateAndShowCanvas(platform::SceneObject* box, MsgPriority priority);
    bool IsLong(const std::string& text) const;

    DialogServices services_;
    BoxTemplateRegistry templates_;
    DefaultKeyDistributor* ownKeys_ = nullptr;
    platform::SceneObject* variable_ = nullptr;
    platform::SceneObject* cached_ = nullptr;
    std::map<const platform::SceneObject*, platform::Canvas*> cachedRefs_;
    int lowPrio_ = 1000;
    int highPrio_ = 15000;
    std::string lastInfoText_;
    std::set<std::string> reportedIds_;
    platform::Handle<platform::Component> ratingBox_;
    platform::Handle<platform::Component> usernameReg_;
    std::set<const platform::Component*> gifts_;
};

// Number of UTF-16 code units of a UTF-8 text: the length the long-variant rule counts.
std::size_t TextLengthInUnits(const std::string& text);

}  // namespace scrivora
