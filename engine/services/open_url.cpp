/*
 * Checks an address, then passes it to a child process as one argument. OpenUrl runs the check
 * first and calls the spawner only when no reason comes back, so a refused address starts nothing.
 * The default spawner keeps the ids of its children in a list guarded by a mutex, and clears ended
 * ones on later calls.
 */
#include "engine/services/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

extern char** environ;

namespace parkade {
namespace {

bool HasPrefixNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string CheckOpenableUrl(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > 2048) return "address too long";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u == 0x7F) return "address contains spaces or control characters";
        // strchr also finds the terminating null, but a null character has already been refused by
        // the line above.
        if (std::strchr(";|&`$<>\\\"'{}", c)) return "address contains a forbidden character";
    }
    std::string_view rest;
    if (HasPrefixNoCase(url, "https://"))
        rest = url.substr(8);
    else if (HasPrefixNoCase(url, "http://"))
        rest = url.substr(7);
    else if (HasPrefixNoCase(url, "market://"))
        rest = url.substr(9);
    else
        return "scheme not allowed (only http, https, market)";
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return "address has no host";
    return {};
}

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::string& error) {
    // The pointers refer to the strings in `args`, which must stay unchanged until the spawn
    // returns; the list must end in null.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The opener is not waited for. Ignoring SIGCHLD would change the whole process, so our own
    // earlier children are reaped, without blocking, each time another one starts.
    static std::mutex mutex;
    static std::vector<pid_t> children;
    std::lock_guard lock(mutex);
    // waitpid gives 0 while a child still runs. An id (just reaped) or -1 (no such child) both
    // drop the entry.
    std::erase_if(children, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    children.push_back(pid);
    return true;
}

bool OpenUrl(std::string_view url, std::string& reason, const SpawnFunction& spawn) {
    reason = CheckOpenableUrl(url);
    if (!reason.empty()) return false;
    std::string address(url);
    return spawn("xdg-open", {"xdg-open", address}, reason);
}

}  // namespace parkade
