#pragma once
// What the Chain screens ask of the in-match chat panel (IngameChat of match/chatui): is
// its input selected, was it closed this very frame, does it hold text. The guess bubble
// and the guessing screen read it so Enter in the chat never submits a guess and the
// guess input does not steal the focus from a chat line being typed. The scene's builder
// fills it; an empty one is reported and answers that the chat is not selected.
#include "core/RequiredHook.h"

namespace scrivora {

struct ChainChatHooks {
    // Required: without them Enter in the chat would submit the guess too.
    RequiredHook<bool()> chatIsSelected{"ChainChatHooks", "chatIsSelected"};
    RequiredHook<bool()> chatWasJustClosed{"ChainChatHooks", "chatWasJustClosed"};
    RequiredHook<bool()> chatIsSelectedAndFilled{"ChainChatHooks", "chatIsSelectedAndFilled"};

    bool IsSelected() const { return chatIsSelected(); }
    bool WasJustClosed() const { return chatWasJustClosed(); }
    bool IsSelectedAndFilled() const { return chatIsSelectedAndFilled(); }

    void ListWiring(WiringGaps& gaps) const { gaps.Check(chatIsSelected, chatWasJustClosed, chatIsSelectedAndFilled); }
};

}  // namespace scrivora
