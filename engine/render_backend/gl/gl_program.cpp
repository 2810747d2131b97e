/*
 * Compiles a vertex and a fragment shader and links them into a program whose GL name the Program
 * object owns. Every compile also raises a flag shared by all programs, which
 * ReleaseCompilerIfUsed reads and lowers, so frames that compile nothing skip the driver call.
 */
#include "engine/render_backend/gl/gl_program.h"

#include <epoxy/gl.h>

namespace parkade::gl {
namespace {

bool compiledSinceRelease = false;

GLuint Compile(GLenum type, const char* source, bool es, const std::string& defines,
               std::string& error) {
    const char* header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              "precision highp sampler2DShadow;\n"
                            : "#version 330 core\n";
    // The header goes first because GLSL allows nothing but comments and white space before
    // `#version`.
    const char* parts[] = {header, defines.c_str(), source};
    // Set before the outcome is known: a failed compile has used the compiler too.
    compiledSinceRelease = true;
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

void ReleaseCompilerIfUsed() {
    if (!compiledSinceRelease) return;
    glReleaseShaderCompiler();
    compiledSinceRelease = false;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* vs, const char* fs, bool es, std::string& error,
                    const std::string& defines) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, es, defines, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, es, defines, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes when the program does, so this
    // suits a failed link as well.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(id_);
        // Back to 0, so the destructor does not delete the name again and id() shows there is no
        // program.
        id_ = 0;
        return false;
    }
    return true;
}

int Program::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace parkade::gl
