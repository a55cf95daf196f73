// Reports host changes to the local services from a worker thread; only well-formed ids go into the
// hand-written body.
#include "tools/relay/RelayHostReport.h"

#include <httplib.h>

#include "core/log/LogHelper.h"
#include "tools/relay/RelayServerConfig.h"
#include "tools/relay/RelayTicketCheck.h"

namespace scrivora {

namespace {

// Passes host changes from the transport's thread to one worker thread, which posts them to the
// services on the local machine. Report only checks the id and stores it in waiting_; Work takes
// one entry at a time and holds no lock while it talks to the services, so a slow answer delays
// later reports but not the caller.
constexpr std::chrono::milliseconds kConnectTimeout{1000};
constexpr std::chrono::milliseconds kAnswerTimeout{3000};

}  // namespace

RelayHostReport::RelayHostReport(ServicesUrl servicesUrl, std::string key)
    : servicesUrl_(std::move(servicesUrl)), key_(std::move(key)), worker_([this] { Work(); }) {}

RelayHostReport::~RelayHostReport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Entries still in waiting_ are dropped, because Work tests stopping_ before it takes the next
    // one. A report already taken finishes its attempts before the join returns.
    worker_.join();
}

void RelayHostReport::Report(std::int32_t matchId, const std::string& hostId) {
    // Only ids of the title user id alphabet go into the body, which is written by hand.
    if (!RelayTicketCheck::IsPlausibleTitleUserId(hostId)) return;
    std::lock_guard lock(mutex_);
    // A full map still accepts a new host for a match that already waits, since that replaces its
    // entry and adds none.
    if (waiting_.size() >= kMaxWaiting && waiting_.count(matchId) == 0) {
        LogHelper::Warn("[Relay] Too many host changes wait for the services: match " + std::to_string(matchId) +
                        "'s is dropped");
        return;
    }
    waiting_[matchId] = hostId;
    wake_.notify_one();
}

void RelayHostReport::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        // The map yields the lowest match id first: with 7 and 3 waiting, 3 is posted first. The
        // pair is copied, because the erase below destroys the original.
        const auto [matchId, hostId] = *waiting_.begin();
        waiting_.erase(waiting_.begin());
        lock.unlock();
        const std::string body = "{\"MatchId\":" + std::to_string(matchId) + ",\"HostId\":\"" + hostId + "\"}";
        std::string outcome = "the services' address is not known yet";
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // Asked again before each attempt, so an address that changed in between is used;
            // without one the attempts end at once.
            const auto url = servicesUrl_();
            if (!url) break;
            httplib::Client client("127.0.0.1", *ServicesUrlPort(*url));
            client.set_keep_alive(false);
            client.set_connection_timeout(kConnectTimeout);
            client.set_read_timeout(kAnswerTimeout);
            const auto answer = client.Post("/relay/host", {{"RelayKey", key_}}, body, "application/json");
            // Integer division groups the statuses: 204 gives 2 and succeeds, 404 gives 4 and
            // stops below, 503 or no answer leads to another attempt.
            if (answer && answer->status / 100 == 2) {
                outcome.clear();
                break;
            }
            outcome =
                answer ? "the services answered " + std::to_string(answer->status) : httplib::to_string(answer.error());
            if (answer && answer->status / 100 == 4) break;  // refused: asking again changes nothing
        }
        if (!outcome.empty())
            LogHelper::Warn("[Relay] Cannot report the host of match " + std::to_string(matchId) +
                            " to the services: " + outcome);
        lock.lock();
    }
}

}  // namespace scrivora
