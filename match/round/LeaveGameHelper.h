#pragma once
// The ways out of a match, for the client bound on this thread: leaving the match and the
// lobby, returning to the lobby scene (the match is over, or the host sent everybody
// back), and clearing every store that lives for one match. ResetData runs the reset
// hooks the stores register (RoundSession::AddResetHook), so the framework links no mode.
// Main thread only.
namespace scrivora {

class LeaveGameHelper {
public:
    static void LeaveGame(bool returnToMainMenu);
    static void ReturnLobby();
    static void ReturnLobbyByHost();
    static void ResetData();
};

}  // namespace scrivora
