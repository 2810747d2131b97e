#pragma once
// Off-screen framebuffers: the 3D scene at the quality's render scale (multisampled when asked),
// the full-size final image the interface is drawn on (also what screenshots read), and the sun's
// shadow map.
namespace parkade::gl {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer() { Release(); }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Colour RGBA8 (+ depth when asked), `samples` > 0 for multisampling. No-op when unchanged.
    bool Ensure(int width, int height, int samples, bool depth);
    // Depth texture only, set up for hardware shadow comparison.
    bool EnsureShadow(int size);
    void Release();

    unsigned fbo() const { return fbo_; }
    unsigned depthTexture() const { return depthTex_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0, depthTex_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool hasDepth_ = false;
};

}  // namespace parkade::gl
