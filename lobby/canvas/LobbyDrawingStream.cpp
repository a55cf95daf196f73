// The host's join resync: queues every lobby stroke for a newcomer and sends a bounded number per
// frame, each once per task.
#include "lobby/canvas/LobbyDrawingStream.h"

#include <algorithm>
#include <exception>

#include "core/log/LogHelper.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// A component already marked for destruction counts as gone even while its pointer is still
// non-null, so a stroke in its last moments is neither sent nor kept queued.
bool Gone(const DrawableElement* e) { return e == nullptr || e->IsBeingDestroyed(); }

}  // namespace

LobbyDrawingStream::~LobbyDrawingStream() {
    // Only the registered stream deregisters itself. One that lost in Bind has a null context_, so
    // its destruction leaves the winner in place.
    if (context_ != nullptr && context_->LobbyStream() == this) context_->SetLobbyStream(nullptr);
}

bool LobbyDrawingStream::Bind(DrawingContext& context) {
    if (context.LobbyStream() != nullptr && context.LobbyStream() != this) {
        // context_ stays null on this path, and no member is touched after the destroy call.
        Component::Destroy(this);
        return false;
    }
    context_ = &context;
    context.SetLobbyStream(this);
    return true;
}

// Looked up on each call, so a canvas that registers after Bind, or goes away again, is noticed.
// Callers must handle null.
LobbyDrawModule* LobbyDrawingStream::Canvas() const { return context_ ? context_->LobbyCanvas() : nullptr; }

// Answers with numbers only and queues nothing. An empty canvas is still answered, with a total of
// 0, whereas SendTo stays silent then.
void LobbyDrawingStream::SendLineCount(const std::string& requester) {
    LobbyDrawModule* canvas = Canvas();
    if (canvas == nullptr) {
        LogHelper::Error("LobbyDrawModule is not initialized! The line count cannot be sent.");
        return;
    }
    std::vector<std::int32_t> strokes, fills;
    canvas->GetLayerStrokeCounts(strokes, fills);
    const auto total = static_cast<std::int32_t>(canvas->GetAllUnhiddenDrawablesFromMulti().size());
    Net->SendLineCount(requester, strokes, fills, total);
}

void LobbyDrawingStream::SendTo(const std::string& requester) {
    LobbyDrawModule* canvas = Canvas();
    if (canvas == nullptr) {
        LogHelper::Warn("LobbyDrawModule is not initialized! The drawing task cannot be created.");
        return;
    }
    const std::vector<DrawableElement*> strokes = canvas->GetAllUnhiddenDrawablesFromMulti();
    if (strokes.empty()) return;
    std::vector<std::int32_t> counts, fills;
    canvas->GetLayerStrokeCounts(counts, fills);
    // The count goes out before any stroke is queued, and its total is the size of the very list
    // queued below, so the newcomer's progress has its target first.
    Net->SendLineCount(requester, counts, fills, static_cast<std::int32_t>(strokes.size()));
    LogHelper::Debug("Adding " + std::to_string(strokes.size()) + " lobby drawing sync tasks for player '" + requester +
                     ", we now have " + std::to_string(tasks_.size()) + " tasks in the list");
    for (DrawableElement* e : strokes) {
        // The index is keyed by raw address, which a new stroke can inherit from a destroyed one.
        // The handle tells them apart: for a destroyed stroke it no longer yields this pointer.
        auto found = index_.find(e);
        if (found != index_.end() && found->second->element.Get() != e) {
            Remove(found->second);  // a task of a destroyed stroke whose memory was reused
            // Remove erased the index entry, so the old iterator is invalid. Resetting it to end()
            // leads into the branch that queues a fresh task.
            found = index_.end();
        }
        if (found == index_.end()) {
            tasks_.push_back(Task{platform::Handle<DrawableElement>(e), e, {requester}});
            // The index may store list iterators because std::list keeps them valid while other
            // tasks are added or removed.
            index_.emplace(e, std::prev(tasks_.end()));
            continue;
        }
        std::vector<std::string>& players = found->second->players;
        // Once per task: a repeated request must not send the stroke twice.
        if (std::find(players.begin(), players.end(), requester) == players.end()) players.push_back(requester);
    }
    LogHelper::Debug("Lobby drawing sync tasks added completed for player '" + requester + ", we now have " +
                     std::to_string(tasks_.size()) + " tasks in the list in total");
}

void LobbyDrawingStream::HandlePlayerGone(const std::string& playerId) {
    if (tasks_.empty()) return;
    LogHelper::Debug("Player '" + playerId + "' left the lobby, removing their drawing sync tasks now (we have " +
                     std::to_string(tasks_.size()) + " tasks left in the list)");
    std::size_t removed = 0;
    // A player is in a task at most once, so the sum is the number of strokes still waiting for
    // them. Tasks left without players stay in the list until the next TaskCleanup drops them.
    for (Task& task : tasks_) removed += std::erase(task.players, playerId);
    if (removed > 0)
        LogHelper::Debug("Removing lobby drawing sync tasks for player '" + playerId + "', we now have " +
                         std::to_string(tasks_.size()) + " tasks left in the list");
}

bool LobbyDrawingStream::IsWaiting(const std::string& playerId) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) {
        return std::find(t.players.begin(), t.players.end(), playerId) != t.players.end();
    });
}

void LobbyDrawingStream::OnUpdate() { Step(GetRuntime().DeltaTime()); }

void LobbyDrawingStream::Step(double frameSeconds) {
    if (tasks_.empty()) return;
    timeSinceLastStream_ += frameSeconds;
    // A rate of 25 gives an interval of 0.04 s. With frames of 0.03 s the first frame only
    // accumulates, and the second reaches 0.06 s and runs a step.
    const double interval = StreamingRate > 0 ? 1.0 / static_cast<double>(StreamingRate) : 0.0;
    if (StreamingRate <= 0 || timeSinceLastStream_ < interval) return;
    TaskCleanup();
    ProcessTasks();
    // Reset to zero instead of subtracting the interval: time left over is dropped, so a long
    // frame causes one step and no burst of catch-up steps.
    timeSinceLastStream_ = 0.0;
}

void LobbyDrawingStream::Remove(TaskList::iterator it) {
    // The index entry goes first, because its key is read from the task that the next statement
    // destroys.
    index_.erase(it->key);
    tasks_.erase(it);
}

std::size_t LobbyDrawingStream::DeleteNullTasksFromTaskList() {
    std::size_t n = 0;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        // Taken before Remove, which invalidates the current iterator.
        auto next = std::next(it);
        if (Gone(it->element.Get())) {
            Remove(it);
            ++n;
        }
        it = next;
    }
    return n;
}

void LobbyDrawingStream::TaskCleanup() {
    // Must run before the loop below, which dereferences each element without a null check.
    std::size_t n = DeleteNullTasksFromTaskList();
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        auto next = std::next(it);
        if (it->players.empty() || it->element.Get()->IsMarkedAsDeleted) {
            Remove(it);
            ++n;
        }
        it = next;
    }
    if (n >= 1)
        LogHelper::Debug("Cleaned up " + std::to_string(n) + " lobby drawing sync tasks. We have " +
                         std::to_string(tasks_.size()) + " tasks left");
}

// Sends in queue order, oldest task first, and finishes each task with a single message. The limit
// is checked after a stroke is sent, so strokes are never split: with a limit of 300 and strokes
// of 120 points, the sum runs 120, 240, 360 and the third is the last of this step.
void LobbyDrawingStream::ProcessTasks() {
    std::int64_t points = 0;
    std::vector<TaskList::iterator> done;
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        DrawableElement* e = it->element.Get();
        if (Gone(e) || e->IsMarkedAsDeleted) continue;
        try {
            if (auto record = e->ToLineInformation(false, true)) {
                // A copy, so a change to the task's players during the send cannot alter the list
                // being sent.
                const std::vector<std::string> receivers = it->players;
                Net->SendResync(receivers, *record);
            }
            points += e->GetNumberOfPoints();
        } catch (const std::exception& ex) {
            LogHelper::Error(std::string("Error while processing lobby drawing sync task with exception. Removing "
                                         "task from list! ") +
                             ex.what());
        }
        // Also reached after an exception or when no record came back, so a stroke that cannot be
        // converted is dropped and does not block the queue by being retried each step.
        done.push_back(it);
        if (points >= MaxPointsPerInterval) break;
    }
    // Removal waits until the loop is over, so the loop's own iterator is never invalidated.
    for (auto it : done) Remove(it);
}

}  // namespace scrivora
