#pragma once
// Where analytics events go: the analytics service's client. GameAnalyticsHandler
// decides whether an event may leave; the sink only sends it.
#include <map>
#include <string>

namespace scrivora {

enum class AnalyticsEventKind { Design, Error, Business, Ad };

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    std::string name;                           // design: "Area:Action:Details"; error: the message
    std::map<std::string, std::string> fields;  // everything else of the event, by name
};

struct AnalyticsInitResult {
    enum class Outcome { Ok, AccessDenied, Failed };
    Outcome outcome = Outcome::Ok;
    std::string error;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual AnalyticsInitResult Initialise() = 0;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace scrivora
