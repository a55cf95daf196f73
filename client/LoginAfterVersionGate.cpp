// Restarts the login when the version gate passes on a later check.
#include "client/LoginAfterVersionGate.h"

#include "account/NetworkInit.h"
#include "app/startup/VersionCheckHandler.h"

namespace scrivora {

LoginAfterVersionGate::LoginAfterVersionGate(VersionCheckHandler& gate, NetworkInit& network)
    : checkChanged_(gate.OnVersionCheckChange, [&gate, &network] {
          if (gate.ClientHasMinVersion()) network.RetryLoginAfterVersionGate();
      }) {}

}  // namespace scrivora
