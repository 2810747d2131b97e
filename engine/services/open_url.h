#pragma once
// Opening an address in the system browser (or store app) without a shell: the address is
// checked, then handed to `xdg-open` as a single argument.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

// Why an address is refused, or empty when it may be opened. Only absolute http, https and
// market addresses pass; control characters, spaces and shell metacharacters never do, even
// though no shell is involved, so a crafted link cannot reach any program that re-parses it.
std::string CheckOpenableUrl(std::string_view url);

// Starts `program` with `args` (argv[0] included) detached, returning false with a reason when
// it cannot be started. Tests inject their own to avoid launching a browser.
using SpawnFunction =
    std::function<bool(const std::string& program, const std::vector<std::string>& args,
                       std::string& error)>;

// posix_spawnp, searching PATH; the child is not waited for.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::string& error);

// False with `reason` set when the address is refused or the opener cannot start.
bool OpenUrl(std::string_view url, std::string& reason, const SpawnFunction& spawn = SpawnDetached);

}  // namespace parkade
