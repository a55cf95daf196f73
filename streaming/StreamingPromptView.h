#pragma once
// The visible parts of a chat sign-in panel, built in code on the panel's object (the
// streamer options' 500 x 160 area of its platform): the platform's name, the signed-in
// name, the save-login toggle and the sign-in, sign-out, connect and disconnect buttons,
// named as the panel's parts are named. The panel shows, hides and enables them.
// Main thread only.
#include <functional>
#include <string>

#include "streaming/StreamingPrompt.h"

namespace scrivora {

// `uiText` gives the text of a UI key ("StreamSignIn" for "UIKey.StreamSignIn").
void BuildStreamingPromptParts(StreamingPrompt& panel, const std::string& platformName,
                               const std::function<std::string(const std::string& key)>& uiText);

}  // namespace scrivora
