// Owns the tests' precompiled header (tests/CMakeLists.txt), built once and shared by every test
// executable.
