#pragma once
// The party messages a test process exchanges are declared once, before the dispatcher
// learns its types, as the program does at start-up. Each set of declaring functions runs
// once in the process.
//
//   testsupport::DeclareMessagesOnce<DeclareNetPartyMessages, DeclareMatchPartyMessages>();
#include "net/party/MessageDispatcher.h"

namespace scrivora::testsupport {

template <auto... declare>
void DeclareMessagesOnce() {
    static const bool declared = [] {
        (declare(), ...);
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)declared;
}

}  // namespace scrivora::testsupport
