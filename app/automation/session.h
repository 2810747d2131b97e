#pragma once
// What the commands of one automation run share: the game, the frame clock, the in-frame hooks,
// and the read positions of the captured log and analytics events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/automation/driver.h"
#include "app/automation/json_args.h"
#include "app/automation/value_json.h"

namespace parkade {
class GameCatalog;
class GameHost;
class MemoryAnalyticsSink;
class MemoryLogSink;
class Runtime;
}  // namespace parkade

namespace parkade::automation {

class DriverHooks;

class Session {
public:
    Session(GameHost& host, DriverConfig config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    GameHost& host() { return host_; }
    // The game the commands act on: the watched replay's while one is up, else the player's.
    Runtime& rt();
    const DriverConfig& config() const { return config_; }
    DriverHooks& hooks() { return *hooks_; }
    const AssetCheck& assets() const { return assets_; }
    MemoryLogSink& logLines() { return *log_; }
    MemoryAnalyticsSink& events() { return *events_; }

    // Runs one frame at the fixed step. Throws CommandError when the game has asked to quit
    // (a quit game runs no more frames).
    void Frame();
    // Runs one frame with `work` done inside it, in the input step (see DriverHooks). Throws
    // CommandError with the message of what `work` threw.
    void FrameWith(std::function<void()> work);
    // Runs frames until `done` holds (checked before each frame; true at once runs none) or
    // `seconds` of unscaled time have passed. True when `done` held.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    // The cap on frames one command may run (config), as a count.
    int64_t maxFrames() const;

    // Adds the frame number and unscaled time to a reply.
    void Stamp(Json& reply) const;

    bool quitCommand = false;  // a "quit" command ended the script

private:
    GameHost& host_;
    Runtime& rt_;  // the player's
    DriverConfig config_;
    DriverHooks* hooks_ = nullptr;  // owned by the runtime
    std::unique_ptr<GameCatalog> catalog_;
    AssetCheck assets_;
    std::shared_ptr<MemoryLogSink> log_;
    std::shared_ptr<MemoryAnalyticsSink> events_;
};

}  // namespace parkade::automation
