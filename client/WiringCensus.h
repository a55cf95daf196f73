#pragma once
// The wiring census of a composed client: every required seam (RequiredHook) of the hook
// bags its roots fill and its scenes are built with that is not connected, by
// "Owner.member", sorted. `scrivora --wiring-report` prints it; the game logs it at
// start-up. The seams later work connects are listed in client/wiring-pending.txt, which
// may only shrink: the census test fails on a gap not listed there and on a listed seam
// that is connected.
#include <filesystem>
#include <string>
#include <vector>

namespace scrivora {

class ClientComposition;

namespace client {

std::vector<std::string> WiringCensus(ClientComposition& composition);

// Logs "[Wiring] Owner.member is not connected" at error level for each gap.
void LogWiringCensus(const std::vector<std::string>& gaps);

struct PendingSeam {
    std::string name;  // "Owner.member"
    std::string area;  // the work that connects it: match flow, drawing tools, menus, characters
};

// The pending list's lines "Owner.member  area" ('#' starts a comment). A line without an
// area, or with an unknown one, is an error.
std::vector<PendingSeam> ParseWiringPending(const std::string& text, std::string& error);

}  // namespace client
}  // namespace scrivora
