#pragma once
// A linked GL program. The sources are written in the common subset of GLSL 330 core and GLSL ES
// 300; the `#version` line (and ES precision defaults) is prefixed at run time for the context.
// Names are plain unsigned ints so no GL header leaks out of the backend's .cpp files.
#include <string>

namespace parkade::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's log in `error`.
    // `defines` goes after the version line (e.g. "#define SHADOW_TAPS 3\n").
    bool Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error,
               const std::string& defines = "");
    unsigned id() const { return id_; }
    // Resolved once after Build(); -1 when the uniform is unused.
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

// After a frame that compiled programs: lets the driver free its shader compiler's state (Mesa
// keeps its library of built-in functions, several MB, until told). The next compile builds it
// again, which costs a few milliseconds in the rare frame that compiles.
void ReleaseCompilerIfUsed();

// Sources of the backend's programs (gl_shaders.cpp).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kCompositeVertex;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace parkade::gl
