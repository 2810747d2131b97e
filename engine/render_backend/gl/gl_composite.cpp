#include "engine/render_backend/gl/gl_composite.h"

#include <epoxy/gl.h>

#include "engine/render_backend/covered_tiles.h"

namespace parkade::gl {

namespace {

// Small enough that the tiles hug the interface's panels, large enough to be few.
constexpr int kTile = 16;

// A rectangle over the whole window, drawn as a strip of two triangles, with texture
// coordinates across it.
const char* const kWindowQuadVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Also the clear colour with no scene: the white stand-in texture tinted by it, so start-up
// links one program fewer.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec3 uTint;
void main() { fragColor = vec4(texture(uScene, vUv).rgb * uTint, 1.0); }
)";

// Tiles in window pixels over the layer, which is the window's size: read texel for pixel,
// blended with (1, 1 - alpha).
const char* const kLayerVertex = R"(
layout(location = 0) in vec2 aPos;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";

const char* const kLayerFragment = R"(
out vec4 fragColor;
uniform sampler2D uLayer;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace

CompositePass::~CompositePass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (tileVao_) glDeleteVertexArrays(1, &tileVao_);
    if (tileVbo_) glDeleteBuffers(1, &tileVbo_);
}

bool CompositePass::Init(bool es, unsigned whiteTexture, std::string& error) {
    if (!upscale_.Build(kWindowQuadVertex, kUpscaleFragment, es, error) ||
        !layer_.Build(kLayerVertex, kLayerFragment, es, error))
        return false;
    white_ = whiteTexture;
    upScene_ = upscale_.Uniform("uScene");
    upTint_ = upscale_.Uniform("uTint");
    layerTex_ = layer_.Uniform("uLayer");
    layerScreen_ = layer_.Uniform("uScreen");
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &tileVao_);
    glGenBuffers(1, &tileVbo_);
    glBindVertexArray(tileVao_);
    glBindBuffer(GL_ARRAY_BUFFER, tileVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void CompositePass::SetInterfaceBounds(const std::vector<ScreenRect>& bounds, int width,
                                       int height) {
    CoveredTiles(bounds, width, height, kTile, runs_);
    vertices_.clear();
    for (const ScreenRect& r : runs_) {
        const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        for (float v : {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}) vertices_.push_back(v);
    }
    tileVertices_ = static_cast<int>(vertices_.size() / 2);
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, tileVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CompositePass::Draw(unsigned fbo, int width, int height, unsigned scene, Color clear,
                         unsigned interfaceLayer) const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    // Without a scene the clear colour is drawn, not cleared: on Mesa's llvmpipe (22.3) the
    // tiles blended after a clear of a screenshot's new target were lost.
    glUseProgram(upscale_.id());
    glBindTexture(GL_TEXTURE_2D, scene ? scene : white_);
    glUniform1i(upScene_, 0);
    if (scene)
        glUniform3f(upTint_, 1, 1, 1);
    else
        glUniform3f(upTint_, clear.r, clear.g, clear.b);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (tileVertices_ > 0) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glUseProgram(layer_.id());
        glBindTexture(GL_TEXTURE_2D, interfaceLayer);
        glUniform1i(layerTex_, 0);
        glUniform2f(layerScreen_, static_cast<float>(width), static_cast<float>(height));
        glBindVertexArray(tileVao_);
        glDrawArrays(GL_TRIANGLES, 0, tileVertices_);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace parkade::gl
