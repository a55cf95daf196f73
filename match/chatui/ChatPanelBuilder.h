#pragma once
// Builds the match's chat panels in code, as the scenes carry them: the desktop panel
// (IngameChat), the phone layout (IngameChat_M) and the ending chats (EndingChat,
// EndingChat_M), picked by GlobalVars::IsMobile(). The panels are scene objects of the
// match scene. Object names the bots and tests find: "Chat.Toggle", "Chat.Input",
// "Chat.Submit", "Chat.Open", "Chat.Close".
//
//   IngameChat& chat = BuildIngameChat(canvasRoot, MatchContext::Current(), services);
//   chat.ChatSendTarget = SendChatToAllPlayers;  // the desktop panel's target is the mode's
//
// Main thread only.
#include <string>

#include "match/chatui/EndingChat.h"
#include "match/chatui/IngameChat.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class MatchContext;

// A screen-space canvas for the match's overlays (1280 x 720 reference pixels).
platform::SceneObject& MakeMatchOverlayCanvas(platform::Runtime& runtime, const std::string& name, int sortingOrder);

IngameChat& BuildIngameChat(platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services);
IngameChat& BuildEndingChat(platform::SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services,
                            SystemLineLook lineLook = {});

}  // namespace scrivora
