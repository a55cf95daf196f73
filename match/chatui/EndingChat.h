#pragma once
// The ending screen's chat panel: typed lines go to every player of the match, the newest
// kReplayCount lines of the log are replayed when it starts (oldest first, not counted as
// unread), and players joining or leaving the relay match during the ending get a system
// line. It ignores the match pause and, on desktop, never fades its lines. The phone
// variant EndingChat_M keeps the phone panel's behaviour otherwise. Main thread only.
#include <functional>
#include <string>

#include "match/chatui/IngameChat.h"
#include "net/party/SkiffPresence.h"
#include "platform/ui/Image.h"

namespace scrivora {


// The ending chat's shared steps, for the desktop and the phone panel.
class EndingChatRelayLines {
public:
    static constexpr int kReplayCount = 50;
    static constexpr const char* kJoinedText = "UIJoinedLobby";
    static constexpr const char* kLeftText = "UILeftLobbyIntentional";

    void Start(IngameChat& panel, MatchContext& match, SystemLineLook look);
    void Stop();

private:
    void Post(const SkiffPresence* player, bool joined);

    MatchContext* match_ = nullptr;
    SystemLineLook look_;
    platform::Event<const SkiffPresence*>::Scoped joined_, left_;
};

class EndingChat final : public IngameChat {
public:
    using IngameChat::IngameChat;

    platform::Handle<platform::Image> ChatBoardBG, ChatHistoryBG, ChatUpperGradient;
    platform::Handle<platform::SceneObject> ChatContent;
    platform::Handle<scrivora::ChatUnreadMsgBubble> ChatUnreadMsgBubble;
    SystemLineLook lineLook;

    void ConfigureForPauseState(bool) override {}
    void UpdateState() override;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void DisplayChatLine(ChatLine& line) override;

private:
    EndingChatRelayLines relay_;
};

class EndingChat_M final : public IngameChat_M {
public:
    using IngameChat_M::IngameChat_M;
    SystemLineLook lineLook;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    EndingChatRelayLines relay_;
};

}  // namespace scrivora
