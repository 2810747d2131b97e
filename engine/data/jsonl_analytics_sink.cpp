/*
 * Turns each analytics event into one JSON object and appends it to the file.
 */
#include "engine/data/jsonl_analytics_sink.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/data/utc_time.h"

namespace parkade {

void JsonlAnalyticsSink::CustomEvent(std::string_view name) {
    if (!file_.IsOpen()) return;
    nlohmann::ordered_json line;
    line["event"] = name;
    line["time"] = FormatUtcIso8601(std::chrono::system_clock::now());
    // Indent -1 puts the whole object on one line.
    file_.WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace parkade
