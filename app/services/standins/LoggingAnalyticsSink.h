#pragma once
// Stand-in for the outside analytics service: it logs each event at debug level and
// keeps the events, so tests see what would have left the device. A real service would
// queue the events and upload them to its collector.
#include <mutex>
#include <vector>

#include "app/services/AnalyticsSink.h"
#include "core/log/LogHelper.h"

namespace scrivora {

class LoggingAnalyticsSink final : public AnalyticsSink {
public:
    AnalyticsInitResult Initialise() override { return {}; }
    void Send(const AnalyticsEvent& event) override {
        std::string line = "Analytics event: " + event.name;
        for (const auto& [key, value] : event.fields) line += " " + key + "=" + value;
        LogHelper::Debug(line);
        std::lock_guard lock(mutex_);
        sent_.push_back(event);
    }
    std::vector<AnalyticsEvent> Sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace scrivora
