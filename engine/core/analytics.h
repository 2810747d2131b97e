#pragma once
// Analytics: custom events by name. The result of sending is ignored by callers, so a sink
// that fails simply drops the event.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void CustomEvent(std::string_view name) = 0;
};

class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    void CustomEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
};

class Analytics {
public:
    void CustomEvent(std::string_view name) const {
        for (const auto& s : sinks_) s->CustomEvent(name);
    }
    void AddSink(std::shared_ptr<AnalyticsSink> sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace parkade
