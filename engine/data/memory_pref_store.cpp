/*
 * Keeps preferences in a PrefMirror alone and hands each PrefStore call straight to it, so the
 * mirror's rules on types and defaults hold here too.
 */
#include "engine/data/memory_pref_store.h"

#include "engine/data/pref_mirror.h"

namespace parkade {
namespace {

class MemoryPrefStore final : public PrefStore {
public:
    int32_t GetInt(std::string_view key, int32_t def) const override {
        return mirror_.GetInt(key, def);
    }
    // The mirror's "changed" result is dropped, as there is no disk copy to bring up to date.
    void SetInt(std::string_view key, int32_t value) override { mirror_.SetInt(key, value); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return mirror_.GetString(key, def);
    }
    void SetString(std::string_view key, std::string_view value) override {
        mirror_.SetString(key, value);
    }
    std::vector<PrefEntry> All() const override { return mirror_.All(); }

private:
    PrefMirror mirror_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryPrefStore() {
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace parkade
