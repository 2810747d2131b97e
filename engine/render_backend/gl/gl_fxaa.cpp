/*
 * Smooths the scene's edges in one draw from its colour texture into a target the pass owns. The
 * first Apply builds the program and later calls reuse it or the recorded failure. The shader
 * compares a pixel's brightness with four nearby filtered reads and leaves it alone below a
 * twelfth of the brightest, but at least 1/32: a peak of 0.6 needs a contrast of 0.05, a peak of
 * 0.3 needs 0.03125.
 */
#include "engine/render_backend/gl/gl_fxaa.h"

#include <epoxy/gl.h>

namespace parkade::gl {

namespace {

// Drawn over the full-screen triangle of the composite pass.
const char* const kFxaaFragment = R"(
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uInvSize;  // 1 / scene size in pixels
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kEdgeThreshold = 1.0 / 12.0;  // contrast below which a pixel is left alone
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;  // pixels along an edge
vec3 At(vec2 uv) { return texture(uScene, uv).rgb; }
void main() {
    vec2 uv = gl_FragCoord.xy * uInvSize;
    vec3 m = At(uv);
    float lumaM = dot(m, kLuma);
    // Each corner read, half a pixel off, filters a 2 x 2 block.
    float lumaNW = dot(At(uv + vec2(-0.5, -0.5) * uInvSize), kLuma);
    float lumaNE = dot(At(uv + vec2(0.5, -0.5) * uInvSize), kLuma);
    float lumaSW = dot(At(uv + vec2(-0.5, 0.5) * uInvSize), kLuma);
    float lumaSE = dot(At(uv + vec2(0.5, 0.5) * uInvSize), kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(kEdgeThreshold * lumaMax, 1.0 / 32.0)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    // The edge runs across the steepest change of brightness.
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)),
                    (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uInvSize;
    vec3 near = 0.5 * (At(uv - dir / 6.0) + At(uv + dir / 6.0));
    vec3 far = 0.5 * near + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
    float lumaFar = dot(far, kLuma);
    // The wider blend ran past the edge's ends into other surfaces: keep the narrow one.
    fragColor = vec4((lumaFar < lumaMin || lumaFar > lumaMax) ? near : far, 1.0);
}
)";

}  // namespace

// `scene` must be single-sampled, since the shader reads it through a plain sampler2D; a
// multisampled scene has to be resolved first.
unsigned FxaaPass::Apply(const Framebuffer& scene, bool es, unsigned emptyVao) {
    if (!tried_) {
        // Set before the build, so a program that fails is not compiled again every frame.
        tried_ = true;
        std::string error;
        built_ = program_.Build(kCompositeVertex, kFxaaFragment, es, error);
        sceneUniform_ = program_.Uniform("uScene");
        invSizeUniform_ = program_.Uniform("uInvSize");
    }
    const int w = scene.width(), h = scene.height();
    if (!built_ || !scene.colorTexture() || !out_.Ensure(w, h, 0, false)) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, out_.fbo());
    glViewport(0, 0, w, h);
    // State left by the scene's draws would spoil the pass: blending, for one, would mix in what
    // the target held before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    glUniform1i(sceneUniform_, 0);
    // The target matches the scene's size, so pixel centres land on texel centres: at width 1280
    // the first pixel, at 0.5, reads u = 0.5 / 1280.
    glUniform2f(invSizeUniform_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    // A core profile refuses to draw without a vertex array bound, even when no attributes are
    // read.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture stays owned by `out_` and is overwritten by the next Apply. That framebuffer is
    // also still bound, so the caller binds its own before drawing.
    return out_.colorTexture();
}

}  // namespace parkade::gl
