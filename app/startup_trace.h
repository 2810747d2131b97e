#pragma once
// Where start-up time goes: the window loop logs, with its first frame that takes input, how
// long after main() began each step of the start was done ("Start-up (ms after main): host 31,
// window 142, ...").
#include <string>

namespace parkade {

class StartupTrace {
public:
    static void Begin();                 // at the top of main()
    static void Mark(const char* step);  // a step just finished; a string literal
    static std::string Line();
};

}  // namespace parkade
