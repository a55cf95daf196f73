#pragma once
// The host's sender of the join resync: a newcomer's request queues every stroke of the
// lobby canvas for it, and the queue is worked off at most StreamingRate steps a second,
// each step sending strokes until about MaxPointsPerInterval points went out. One
// message per stroke serves every player waiting for it. A task holds the stroke itself,
// so it goes out as it is when its turn comes; strokes destroyed or marked deleted
// meanwhile are not sent (the newcomer learns of that from the live message).
//
// A player is kept once per task, however often it asks. Every client has one stream
// (the first bound to a client wins); only the host's queue is ever filled. Main thread.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "lobby/canvas/LobbyCanvasLinks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawableElement;
class DrawingContext;
class LobbyDrawModule;

class LobbyDrawingStream final : public platform::Component {
public:
    // Steps per second at most ("Its sending once every 1/n seconds"); 0 sends nothing.
    std::int32_t StreamingRate = 25;
    std::int32_t MaxPointsPerInterval = 300;
    ILobbyCanvasSender* Net = &ILobbyCanvasSender::None();

    ~LobbyDrawingStream() override;

    // Becomes the client's stream; a second stream for the same client destroys itself
    // (false).
    bool Bind(DrawingContext& context);

    // Answers to a newcomer's requests.
    void SendLineCount(const std::string& requester);
    void SendTo(const std::string& requester);
    // The relay's player-left event.
    void HandlePlayerGone(const std::string& playerId);

    // One frame of the queue with the frame's scaled duration.
    void Step(double frameSeconds);
    std::size_t DeleteNullTasksFromTaskList();
    void TaskCleanup();
    void ProcessTasks();

    std::size_t TaskCount() const { return tasks_.size(); }
    // A stroke of the canvas is still queued for this player.
    bool IsWaiting(const std::string& playerId) const;

protected:
    void OnUpdate() override;

private:
    struct Task {
        platform::Handle<DrawableElement> element;
        const DrawableElement* key = nullptr;
        std::vector<std::string> players;
    };
    using TaskList = std::list<Task>;

    LobbyDrawModule* Canvas() const;
    void Remove(TaskList::iterator it);

    DrawingContext* context_ = nullptr;
    TaskList tasks_;
    std::unordered_map<const DrawableElement*, TaskList::iterator> index_;
    double timeSinceLastStream_ = 0.0;
};

}  // namespace scrivora
