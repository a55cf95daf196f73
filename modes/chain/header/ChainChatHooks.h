#pragma once
// What the Chain screens ask of the in-match chat panel (IngameChat of match/chatui): is
// its input selected, was it closed this very frame, does it hold text. The guess bubble
// and the guessing screen read it so Enter in the chat never submits a guess and the
// guess input does not steal the focus from a chat line being typed. The panel's builder
// fills it; left empty, the chat is never selected.
#include <functional>

namespace scrivora {

struct ChainChatHooks {
    std::function<bool()> chatIsSelected;
    std::function<bool()> chatWasJustClosed;
    std::function<bool()> chatIsSelectedAndFilled;

    bool IsSelected() const { return chatIsSelected && chatIsSelected(); }
    bool WasJustClosed() const { return chatWasJustClosed && chatWasJustClosed(); }
    bool IsSelectedAndFilled() const { return chatIsSelectedAndFilled && chatIsSelectedAndFilled(); }
};

}  // namespace scrivora
