#pragma once
// The login's hooks and the identity record's reading context of one client, named member
// by member over its online services, and their required seams for the census.
#include "account/PlayfabData.h"
#include "account/ZoPlayfabLogin.h"
#include "core/RequiredHook.h"

namespace scrivora {

class OnlineServices;
struct OnlineDependencies;

namespace client {

// The login waits for the address update and the version check, and pins the fastest
// backend address, all from `online`'s parts.
ZoPlayfabLogin::Hooks LoginHooks(OnlineServices& online, const OnlineDependencies& d);
// The record links this device, repairs the contact mail and hands the user data on.
PlayfabData::Context RecordContext(OnlineServices& online, const OnlineDependencies& d);

void ListAccountWiring(const OnlineServices& online, WiringGaps& gaps);

}  // namespace client
}  // namespace scrivora
