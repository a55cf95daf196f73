#pragma once
// Builds the match's chat panels in code, as the scenes carry them: the desktop panel
// (IngameChat), the phone layout (IngameChat_M) and the ending chats (EndingChat,
// EndingChat_M), picked by GlobalVars::IsMobile(). The panels are scene objects of the
// match scene. Object names the bots and tests find: "Chat.Toggle", "Chat.Input",
// "Chat.Submit", "Chat.Open", "Chat.Close".
//
//   IngameChat& chat = BuildIngameChat(canvasRoot, rm.Match(), services);
//   chat.ChatSendTarget = ChatToAllPlayers(chat.ClientMatch());  // the desktop panel's target is the mode's
//
// Main thread only.
#include <functional>
#include <string>

#include "match/chatui/EndingChat.h"
#include "match/chatui/IngameChat.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class MatchContext;

// A screen-space canvas for the match's overlays (1280 x 720 reference pixels).
platform::SceneObject& MakeMatchOverlayCanvas(platform::Runtime& runtime, const std::string& name, int sortingOrder);

IngameChat& BuildIngameChat(platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services);
// The desktop panel's layout around a panel that `make` adds to the given object (a
// mode's own chat class deriving IngameChat).
IngameChat& BuildDesktopChatPanel(platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services,
                                  const std::function<IngameChat&(platform::SceneObject& object, MatchContext& match,
                                                                  ChatPanelServices services)>& make);
// The phone's text-only chat in a box of the screen (centre and size on `canvasRoot`),
// around a panel that `make` adds: every line goes into one text ("Chat.Text", newest at
// the bottom, older ones clipped at the top), with the phone's input row at the box's
// foot, `inputWidth` wide from its left edge.
struct TextOnlyChatPanel {
    IngameChat& chat;
    ChatLine& text;
    platform::SceneObject& box;
};
TextOnlyChatPanel BuildPhoneTextChatPanel(
    platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services, platform::Vector2 centre,
    platform::Vector2 size, float inputWidth,
    const std::function<IngameChat&(platform::SceneObject& object, MatchContext& match, ChatPanelServices services)>&
        make);
IngameChat& BuildEndingChat(platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services,
                            SystemLineLook lineLook = {});

}  // namespace scrivora
