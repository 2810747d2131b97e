#pragma once
// Off-screen framebuffers: the 3D scene at the quality's render scale (multisampled when asked,
// then resolved), the full-size interface layer, a screenshot's composite, and the sun's shadow
// map.
namespace parkade::gl {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer() { Release(); }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Colour RGBA8 (+ depth when asked), `samples` > 0 for multisampling. No-op when unchanged.
    // Without multisampling the colour is a texture (colorTexture()).
    bool Ensure(int width, int height, int samples, bool depth);
    // Depth texture only, set up for hardware shadow comparison.
    bool EnsureShadow(int size);
    void Release();

    unsigned fbo() const { return fbo_; }
    unsigned colorTexture() const { return colorTex_; }
    unsigned depthTexture() const { return depthTex_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, color_ = 0, colorTex_ = 0, depth_ = 0, depthTex_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool hasDepth_ = false;
};

}  // namespace parkade::gl
