#pragma once
// Whether a hello's session ticket is one the local services issued to its title user id.
// The hello is decided on the transport's thread, so a check never waits there: an
// unknown pair is looked up on worker threads of its own and the hello goes unanswered
// meanwhile (the client sends it again within its resend delay, and by then the verdict
// is known). Verdicts are kept for a while, so a reconnect is decided at once. Tickets are
// kept in memory only, never logged.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace httplib {
class Client;
}

namespace scrivora {

class RelayTicketCheck {
public:
    enum class Verdict { Valid, Invalid, Unknown };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `servicesUrl` ("http://127.0.0.1:PORT") or, when empty, the file that holds it.
    RelayTicketCheck(std::string servicesUrl, std::string servicesUrlFile, Clock clock = {});
    ~RelayTicketCheck();
    RelayTicketCheck(const RelayTicketCheck&) = delete;
    RelayTicketCheck& operator=(const RelayTicketCheck&) = delete;

    // Never blocks: Unknown starts a look-up unless one is under way or too many are queued.
    Verdict Check(const std::string& titleUserId, const std::string& ticket);

    static bool IsPlausibleTitleUserId(const std::string& id);
    static bool IsPlausibleTicket(const std::string& ticket);

    // A valid pair is asked again after this long (an account may log in afresh); a
    // refused one is refused without asking for this long.
    static constexpr std::chrono::minutes kValidFor{10};
    static constexpr std::chrono::seconds kInvalidFor{60};
    static constexpr std::size_t kMaxQueued = 64;
    static constexpr std::size_t kMaxRemembered = 4096;
    // Look-ups side by side, so one slow answer does not hold up a lobby's other players.
    static constexpr int kWorkers = 4;

    // The services' address once known (read from the file until it is written); safe
    // from any thread.
    std::optional<std::string> ServicesUrl();

private:
    struct Remembered {
        Verdict verdict = Verdict::Unknown;
        std::chrono::steady_clock::time_point until;
    };
    void Work();
    // What the services answered for one pair: Valid, Invalid, or Unknown when they could
    // not be asked or answered something that means neither.
    Verdict Ask(httplib::Client& client, const std::string& url, const std::string& titleUserId,
                const std::string& ticket);
    static std::string Key(const std::string& titleUserId, const std::string& ticket);

    std::mutex urlMutex_;  // servicesUrl_, read by every worker
    std::string servicesUrl_;
    const std::string servicesUrlFile_;
    Clock clock_;

    std::mutex mutex_;  // everything below
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<std::pair<std::string, std::string>> queue_;
    std::set<std::string> queued_;
    std::unordered_map<std::string, Remembered> remembered_;
    std::vector<std::thread> workers_;  // last: started after the members above exist
};

}  // namespace scrivora
