#pragma once
// The version the build was made from (the project's version in CMake) and its build type.
#include <string>
#include <string_view>

namespace parkade {

std::string_view ProgramVersion();  // "0.1.0"
std::string_view BuildType();       // "Release", "Debug", ...
// What `parkade --version` prints.
std::string VersionText();

}  // namespace parkade
