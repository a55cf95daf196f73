#pragma once
// The process's record of required hooks called while not connected (see RequiredHook.h).
// Safe from any thread.
#include <cstddef>
#include <string>
#include <vector>

namespace scrivora::wiring {

// "Owner.member" of each required hook called empty so far, in the order first seen.
std::vector<std::string> NotConnectedSeen();
// Every empty call so far, repeats included.
std::size_t NotConnectedCalls();
// The one line logged for a seam.
std::string NotConnectedLine(const std::string& name);
// Forgets what was seen, so a test starts clean.
void ResetForTests();

}  // namespace scrivora::wiring
