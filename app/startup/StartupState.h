#pragma once
// What start-up and quit leave for the rest of one client to read: whether the program
// has been initialised, a pending invitation from the command line, whether this is a
// test client (no log upload at quit) and whether the quit routine has begun.
#include <string>
#include <thread>

namespace scrivora {

struct StartupState {
    bool Initialised = false;
    bool InvitePending = false;
    std::string RoomCodeToJoinOnInvite;
    bool IsTestClient = false;
    // Desktop: no language was stored at start, so the platform's default is applied.
    bool LanguageNeedRefresh = false;
    bool IsShuttingDown = false;
    std::thread::id mainThread = std::this_thread::get_id();

    bool IsOnMainThread() const { return std::this_thread::get_id() == mainThread; }
};

}  // namespace scrivora
