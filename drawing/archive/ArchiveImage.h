#pragma once
// Sends finished drawings, with the word they show, the interface language and the game
// mode, to the makers' image archive: one POST of the record's Protocol Buffers bytes to
// the archive address + "/submitp" per drawing, labelled "application/json" as the
// service expects. Only while the player allows data collection ("data_collection", on by
// default); otherwise nothing leaves the device. Fire and forget: the answer is not read,
// nothing is retried, and a failure is one logged line ("Unable to archive image").
//
// The upload runs as a timed step on TimedStepHost when set (a longer-living component),
// else on this component; it is abandoned when its runner goes. Main thread only; the
// HTTP client sends in the background.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/persistence/PersistentSettings.h"
#include "drawing/DrawInformation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

// The match modes by their wire numbers (the lobby's GameMode).
enum class ArchiveGameMode : std::uint8_t { Chain = 0, Sync = 1, ML = 2, OnlyLobbyDrawing = 3, AIBattleRoyal = 4 };

class ArchiveImage final : public platform::Component {
public:
    static constexpr const char* UPLOAD_PATH = "/submitp";

    // Over the client's preference store, where the settings menu keeps the consent.
    explicit ArchiveImage(platform::KeyValueStore& preferences)
        : allowDataCollection_(preferences, "data_collection", true) {}

    platform::Handle<platform::Component> TimedStepHost;
    // The client's HTTP client; without one nothing is sent (logged).
    platform::HttpClient* Http = nullptr;
    // The interface language by number (English 0). Required: a record sent without it
    // is filed as English whatever the player's language.
    RequiredHook<std::uint8_t()> Language{"ArchiveImage", "Language"};
    // The archive's base address with its scheme (the client's endpoints). Required: an
    // empty address archives nothing (logged).
    RequiredHook<std::string()> BaseUrl{"ArchiveImage", "BaseUrl"};

    // Queues one submission, or nothing while data collection is off.
    void SendImage(const std::string& word, std::vector<LineInformation> drawing, ArchiveGameMode mode);
    // The step that serialises and sends one record.
    static platform::TimedStep Upload(platform::HttpClient& http, std::string url, DrawInformation record);

    // Submissions started (for tests and the state dump).
    std::size_t Started() const { return started_; }

private:
    PersistentBool allowDataCollection_;
    std::size_t started_ = 0;
};

}  // namespace scrivora
