#pragma once
// A start-up whose version check failed on slow or unreachable services stops the login at
// the version gate. The gate checks again on the splash's retry and on each entry of the
// main menu; once one of those checks passes, the login starts again instead of staying
// ended for the whole run.
#include "platform/runtime/Event.h"

namespace scrivora {

class NetworkInit;
class VersionCheckHandler;

class LoginAfterVersionGate {
public:
    LoginAfterVersionGate(VersionCheckHandler& gate, NetworkInit& network);

private:
    platform::Event<>::Scoped checkChanged_;
};

}  // namespace scrivora
