#pragma once
// The ways out of a match, for the client whose match context is given: leaving the match and the
// lobby, returning to the lobby scene (the match is over, or the host sent everybody
// back), and clearing every store that lives for one match. ResetData runs the reset
// hooks the stores register (RoundSession::AddResetHook), so the framework links no mode.
// Main thread only.
namespace scrivora {

class MatchContext;

class LeaveGameHelper {
public:
    static void LeaveGame(MatchContext& match, bool returnToMainMenu);
    static void ReturnLobby(MatchContext& match);
    static void ReturnLobbyByHost(MatchContext& match);
    static void ResetData(MatchContext& match);
};

}  // namespace scrivora
