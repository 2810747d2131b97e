#pragma once
// The game's way to open an address in the system's browser or store app: a service of the
// runtime, so that tests can put a recorder in place of the program that would start.
#include <string>
#include <string_view>

#include "engine/core/typed_registry.h"
#include "engine/services/open_url.h"

namespace parkade {

class UrlOpener : public Service {
public:
    // False with `reason` set when the address is refused or the opener cannot start.
    bool Open(std::string_view url, std::string& reason) const { return OpenUrl(url, reason, spawn); }

    SpawnFunction spawn = SpawnDetached;
};

}  // namespace parkade
