// Checks a hello's session ticket with the local services, waiting long enough for busy services
// within the client's connect race.
#include "tools/relay/RelayTicketCheck.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/log/LogHelper.h"
#include "tools/relay/RelayServerConfig.h"

namespace scrivora {
namespace {

void Warn(const std::string& text) { LogHelper::Warn("[Relay] " + text); }

// The client's connect race lasts 10 s and resends its hello meanwhile, so a slow answer
// is still worth waiting for: busy services may take a few seconds to free a worker.
constexpr std::chrono::milliseconds kConnectTimeout{1000};
constexpr std::chrono::milliseconds kAnswerTimeout{6000};

}  // namespace

RelayTicketCheck::RelayTicketCheck(std::string servicesUrl, std::string servicesUrlFile, Clock clock)
    : servicesUrl_(std::move(servicesUrl)),
      servicesUrlFile_(std::move(servicesUrlFile)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
}

RelayTicketCheck::~RelayTicketCheck() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

bool RelayTicketCheck::IsPlausibleTitleUserId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
    });
}

bool RelayTicketCheck::IsPlausibleTicket(const std::string& ticket) {
    // It travels in a header, whose value a server may trim: a ticket with a blank or a
    // control character would be checked as another text than the hello carried.
    return !ticket.empty() && ticket.size() <= 256 &&
           std::all_of(ticket.begin(), ticket.end(), [](char c) { return c > ' ' && c <= '~'; });
}

std::string RelayTicketCheck::Key(const std::string& titleUserId, const std::string& ticket) {
    return titleUserId + '\n' + ticket;
}

RelayTicketCheck::Verdict RelayTicketCheck::Check(const std::string& titleUserId, const std::string& ticket) {
    if (!IsPlausibleTitleUserId(titleUserId) || !IsPlausibleTicket(ticket)) return Verdict::Invalid;
    const std::string key = Key(titleUserId, ticket);
    std::lock_guard lock(mutex_);
    if (const auto known = remembered_.find(key); known != remembered_.end() && clock_() < known->second.until)
        return known->second.verdict;
    if (queued_.count(key) != 0 || queue_.size() >= kMaxQueued) return Verdict::Unknown;
    queue_.emplace_back(titleUserId, ticket);
    queued_.insert(key);
    wake_.notify_one();
    return Verdict::Unknown;
}

void RelayTicketCheck::Work() {
    std::unique_ptr<httplib::Client> client;
    std::string clientUrl;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const auto [titleUserId, ticket] = queue_.front();
        queue_.pop_front();
        lock.unlock();
        Verdict verdict = Verdict::Unknown;
        if (const auto url = ServicesUrl()) {
            if (!client || clientUrl != *url) {
                client = std::make_unique<httplib::Client>("127.0.0.1", *ServicesUrlPort(*url));
                // Closed after each answer: a kept-open connection would hold one of the
                // services' workers for everyone else.
                client->set_keep_alive(false);
                client->set_connection_timeout(kConnectTimeout);
                client->set_read_timeout(kAnswerTimeout);
                client->set_write_timeout(kConnectTimeout);
                clientUrl = *url;
            }
            verdict = Ask(*client, *url, titleUserId, ticket);
        }
        lock.lock();
        const std::string key = Key(titleUserId, ticket);
        queued_.erase(key);
        if (verdict == Verdict::Unknown) continue;
        const auto now = clock_();
        if (remembered_.size() >= kMaxRemembered) {
            std::erase_if(remembered_, [now](const auto& entry) { return entry.second.until <= now; });
            if (remembered_.size() >= kMaxRemembered) remembered_.clear();
        }
        const auto lasts = verdict == Verdict::Valid ? std::chrono::steady_clock::duration(kValidFor)
                                                     : std::chrono::steady_clock::duration(kInvalidFor);
        remembered_[key] = {verdict, now + lasts};
    }
}

std::optional<std::string> RelayTicketCheck::ServicesUrl() {
    std::lock_guard lock(urlMutex_);
    if (!servicesUrl_.empty()) return servicesUrl_;
    std::ifstream file(servicesUrlFile_);
    std::string line;
    if (!file || !std::getline(file, line)) return std::nullopt;  // not written yet
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!IsLoopbackServicesUrl(line)) {
        Warn("The services' address in " + servicesUrlFile_ + " is not http://127.0.0.1:PORT; hellos wait");
        return std::nullopt;
    }
    servicesUrl_ = line;
    return servicesUrl_;
}

RelayTicketCheck::Verdict RelayTicketCheck::Ask(httplib::Client& client, const std::string& url,
                                                const std::string& titleUserId, const std::string& ticket) {
    const auto answer = client.Get("/relay/session/" + titleUserId, {{"SessionTicket", ticket}});
    if (!answer) {
        Warn("Cannot check a session ticket at " + url + ": " + httplib::to_string(answer.error()));
        return Verdict::Unknown;
    }
    if (answer->status == 200) return Verdict::Valid;
    if (answer->status == 401 || answer->status == 403) return Verdict::Invalid;
    Warn("The services answered " + std::to_string(answer->status) + " to a session ticket check");
    return Verdict::Unknown;
}

}  // namespace scrivora
