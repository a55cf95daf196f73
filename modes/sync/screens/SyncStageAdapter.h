#pragma once
// The stage as the local Sync player reaches it: the scene's published audience, curtain,
// word sign and turn-order strip, each looked up when used and skipped when the layout
// lacks it (the phone scene has no strip; headless peers have none). Main thread only.
#include "modes/sync/player/SyncPlayerScreens.h"

namespace scrivora {

class SyncStageAdapter final : public ISyncStage {
public:
    bool HasAudience() const override;
    void SetUpDesks(int playerCount, bool withAudienceDesks) override;
    void SetPlayers(const std::vector<SyncDeskEntry>& entries) override;
    void AddAudiencePlayers(const std::vector<SyncDeskEntry>& entries) override;
    void UpdatePlayerScores(const std::vector<SyncDeskEntry>& entries) override;
    void SetCorrect(const std::string& playerId) override;
    void SetBrb(const std::string& playerId) override;
    void ResetHighlighting() override;
    void SetDarkExceptCorrect() override;
    void DeactivateAudience() override;

    bool HasCurtain() const override;
    bool CurtainIsOpen() const override;
    void OpenCurtain() override;
    void CloseCurtain() override;
    void EnsureShadowVisibility(bool visible) override;

    void HideSign() override;
    void SetWordInfo(std::uint8_t count, const std::vector<std::uint8_t>& blankPositions) override;
    void SetWord(const std::string& word) override;
    void SetNormal() override;
    void SetIncorrect() override;
    void SetPartialCorrect() override;
    void SetCorrectSign() override;

    bool HasStrip() const override;
    int StripCount() const override;
    void ResetStrip() override;
    void AddStripPlayer(const std::string& id, const std::string& nick, const std::string& character,
                        std::optional<platform::Color> color) override;
    void StartRound() override;
    void NextPlayer() override;
};

}  // namespace scrivora
