#pragma once
// The safety options' and content moderation's seams in the client: whether the device can
// run the on-device model (the classifier's capability probe), the decency verdict of a
// moderated drawing from the client's classifier, and the match's analytics design events
// (the safety options at match start, a leave on purpose).
#include <functional>

namespace scrivora {

class ClientApp;
class MatchContext;
class MLClassifierRoot;

// `classifier` answers the client's classifier, null while none exists (then no drawing
// gets an automatic verdict).
void ConnectSafety(MatchContext& match, ClientApp& app, std::function<MLClassifierRoot*()> classifier);

}  // namespace scrivora
