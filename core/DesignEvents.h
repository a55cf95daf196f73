#pragma once
// The analytics design events of one client. One shared interface instead of a
// `designEvent` hook in every bag: the client context holds the client's analytics
// handler and tests hand the shared recording fake.
#include <string>

namespace scrivora {

class DesignEvents {
public:
    virtual ~DesignEvents() = default;
    // A design event; the name is colon-separated parts (area, action, details).
    virtual void Design(const std::string& event) = 0;
};

// Headless clients and tools that report no analytics.
class NullDesignEvents final : public DesignEvents {
public:
    void Design(const std::string&) override {}
};

// Sends `event` where a bag was given the design events; none: nothing is sent.
inline void SendDesignEvent(DesignEvents* events, const std::string& event) {
    if (events != nullptr) events->Design(event);
}

}  // namespace scrivora
