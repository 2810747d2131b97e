// OpenGL backend of Renderer: uploads meshes, textures and materials once, then draws each
// RenderFrame (see gl_renderer.h for the passes).
#include "engine/render_backend/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/render_backend/camera_math.h"
#include "engine/render_backend/coverage_texels.h"
#include "engine/render_backend/far_mesh.h"
#include "engine/render_backend/gl/gl_composite.h"
#include "engine/render_backend/gl/gl_program.h"
#include "engine/render_backend/gl/gl_resources.h"
#include "engine/render_backend/gl/gl_fxaa.h"
#include "engine/render_backend/gl/gl_targets.h"
#include "engine/render_backend/gl/gl_ui.h"
#include "engine/render_backend/id_table.h"
#include "engine/render_backend/light_reach.h"
#include "engine/render_backend/light_tiles.h"
#include "engine/render_backend/mip_chain.h"
#include "engine/render_backend/quality.h"
#include "engine/render_backend/screen_size_cull.h"
#include "engine/render_backend/sky_dome.h"
#include "engine/render_backend/vertex_weld.h"

namespace parkade {
namespace {

using gl::Framebuffer;
using gl::GlMesh;
using gl::GlTexture;
using gl::Program;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Cell size of large meshes' parts: small enough that a part of the ground meets only the lamps
// near it, large enough that the ground stays a few draws (25 m cells measured slower in Nature,
// where there is no lamp to save).
constexpr float kChunkMetres = 50.0f;
// Far stand-ins merge corners on a grid of this many cells along each side of a mesh's box. At
// ScreenSizeLimits::farMeshBelowPixels (3) a cell is at most a fifth of the sphere's 6 pixels
// across. Switched at 4 pixels or more, a traffic cone's thin white bands already went grey.
constexpr int kFarMeshCells = 5;

struct GpuVertex {
    float position[3], normal[3], uv[2], color[4];
};

void SetColor3(int loc, Color c, float scale = 1) {
    glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale);
}

// The inverse transpose of the upper 3×3, up to a positive factor (the shader normalises): its
// cofactor matrix, sign-corrected for mirrored transforms. Normals stay perpendicular under
// non-uniform scale, without a full 4×4 inverse per draw.
void NormalMatrix(const Mat4& w, float out[9]) {
    auto a = [&w](int r, int c) { return w.at(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    float sign = det < 0 ? -1.0f : 1.0f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * sign;
}

// The sun's view and projection, fitted around a sphere that holds the camera's view out to the
// shadow distance. The sphere's size does not change as the camera turns, and its centre is
// snapped to whole shadow texels, so shadow edges do not crawl as the camera moves.
Mat4 SunMatrix(const CameraData& cam, float aspect, const DirectionalLightData& sun, int size,
               float& texelWorld) {
    float n = cam.nearZ, d = std::max(std::min(sun.shadowDistance, cam.farZ), n + 1);
    float tanY = std::tan(cam.fovYDegrees * 0.5f * kDegToRad);
    float k2 = tanY * tanY * (1 + aspect * aspect);
    float c = std::min((d + n) * (1 + k2) * 0.5f, d);
    float r = std::sqrt((d - c) * (d - c) + d * d * k2);
    Vec3 centre = cam.position + cam.rotation.Rotate(Vec3::Forward()) * c;

    Vec3 f = sun.direction.Normalized();
    if (f.LengthSquared() < 0.5f) f = {0, -1, 0};
    Vec3 up = std::fabs(f.y) > 0.99f ? Vec3::Right() : Vec3::Up();
    Mat4 view = Mat4::LookAt({0, 0, 0}, f, up);
    Vec3 lc = view.TransformPoint(centre);
    texelWorld = 2 * r / static_cast<float>(size);
    lc.x = std::floor(lc.x / texelWorld) * texelWorld;
    lc.y = std::floor(lc.y / texelWorld) * texelWorld;
    // Casters up to 150 m towards the sun from the view still throw shadows into it.
    Mat4 proj = Mat4::Orthographic(lc.x - r, lc.x + r, lc.y - r, lc.y + r, -lc.z - r - 150,
                                   -lc.z + r);
    return proj * view;
}

class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;
    bool Init(std::shared_ptr<const FontSet> fonts, std::string& error);

    MeshId RegisterMesh(const MeshData& mesh) override;
    TextureId RegisterTexture(const ImageData& image) override;
    MaterialId RegisterMaterial(const MaterialData& material) override {
        redraw_ = true;
        return MaterialId{materials_.Add(material)};
    }
    bool UpdateMaterial(MaterialId id, const MaterialData& material) override;
    void ReleaseMesh(MeshId id) override;
    void ReleaseTexture(TextureId id) override;
    void ReleaseMaterial(MaterialId id) override {
        if (materials_.Remove(id.value)) redraw_ = true;
    }
    void SetQuality(int level) override { pendingQuality_ = ClampQuality(level); }
    int Quality() const override { return quality_; }
    int DefaultQuality() const override { return software_ ? kSoftwareQuality : kGpuQuality; }
    void SetScreenSizeLimits(const ScreenSizeLimits& limits) override {
        if (limits != limits_) redraw_ = true;
        limits_ = limits;
    }
    const ScreenSizeLimits& GetScreenSizeLimits() const override { return limits_; }
    void Render(const RenderFrame& frame) override;
    void Invalidate() override { redraw_ = true; }
    ImageData Screenshot() const override;
    const RenderStats& LastStats() const override { return stats_; }
    std::string Description() const override { return description_; }

private:
    struct Visible {
        const GlMesh* mesh;
        const MaterialData* material;
        uint32_t materialId;
        const Mat4* world;
        float depth;
        Vec3 boundsMin, boundsMax;  // in the world
        uint32_t firstIndex;
        int indexCount;
    };
    struct LitUniforms {
        int model, normalMatrix, viewProj, shadowMatrix, shadowNormalBias, uvTransform;
        int mainTex, color, emissive, unlit, receiveShadows;
        int sunDir, sunColor, shadowMap, shadowTexel, shadowStrength, shadowFade;
        int ambientSky, ambientGround, lightPos, lightColor, lightSpot;
        int cameraPos, fogColor, fogParams;
    };
    struct LitVariant;
    struct SkyUniforms {
        int invViewProj, skyViewProj, zenith, horizon, ground, tex, sunDir, sunColor, sunDisc, stars;
        int fogColor, horizonFog;
    };
    // The sky program per [textured][starry].
    struct SkyVariant {
        Program program;
        SkyUniforms u{};
    };

    void ApplyQuality();
    void ApplyAnisotropy(const GlTexture& t) const;
    void Collect(const RenderFrame& f, const Frustum& view, const Mat4& viewMatrix,
                 const ScreenSizeCull& size);
    void DrawShadowMap(const RenderFrame& f, const Mat4& sunViewProj);
    // Picks the frame's lights and keeps what every lit program is given this frame.
    void SetFrameUniforms(const RenderFrame& f, const Frustum& view, const Mat4& viewProj,
                          const Mat4& shadowMatrix, bool shadows, float texelWorld);
    // Makes `v` current, giving it this frame's uniforms the first time it is used in the frame.
    void UseLit(LitVariant& v);
    void DrawList(const std::vector<Visible>& list, bool shadowsOn);
    // The sky program for a kind of sky, built on first use; null when it cannot be built.
    const SkyVariant* SkyFor(bool textured, bool stars);
    // The shadow pass's program, built on first use.
    bool DepthReady();
    void DrawSky(const RenderFrame& f, const Mat4& viewProj);
    // Draws the last frame's scene and interface layer into `fbo` (the window's: 0).
    void Composite(unsigned fbo) const;

    bool es_ = false, software_ = false;
    float maxAnisotropy_ = 1;
    std::string description_;
    // The lit program for one shadow kernel width (0..kMaxTaps), number of local-light slots
    // (kLightSlots), whether any of them is a spot, and fog mode, built the first time a frame
    // needs it. Features an object does not use are compiled out (see the lit shader's variant
    // defines): each object is drawn with the slots for the lights that reach it.
    struct LitVariant {
        Program program;
        LitUniforms u{};
        int slots = 0;
        unsigned frame = 0;  // the frame whose uniforms it holds
        uint8_t samplings = 0;  // bit k: drawn with a texture of SamplingOf k
    };
    // Repeating (0), clamped (1) or none, the white stand-in (2): the ways scene textures are
    // sampled.
    int SamplingOf(const MaterialData& m) const;
    static constexpr int kMaxTaps = 5;
    static constexpr int kLightSlots[] = {0, 1, 2, 4, kMaxLocalLights};
    static constexpr int kFogModes = 4;
    static constexpr size_t kLitVariants =
        (kMaxTaps + 1) * std::size(kLightSlots) * 2 * kFogModes;
    bool BuildLit(LitVariant& v, int taps, int slots, bool spots, int fog, std::string& error);
    static size_t LitIndex(int taps, size_t slot, bool spots, int fog);
    // The built variant with the fewest slots that draws what the given one would; null if none.
    LitVariant* Covering(int taps, size_t slot, bool spots, int fog) const;
    // The plainest variant stands in for one that fails to build; null when that fails too.
    // Builds the variant only while buildLit_ is set, else takes a built one that covers it.
    LitVariant* LitFor(int taps, size_t lights, bool spots, FogMode fog);
    // Set in a frame that already compiles: the first with this shadow width and fog, or with
    // more lights or a spot where earlier frames had none. Later frames compile nothing (on a
    // software rasteriser a new program's first draw takes 100-300 ms: a visible stall).
    bool buildLit_ = true;
    std::unique_ptr<LitVariant> lits_[kLitVariants];
    // The frame's plainest lit program: null when none builds, and nothing lit is drawn.
    LitVariant* lit_ = nullptr;
    Program depth_;
    std::unique_ptr<SkyVariant> skies_[2][2];
    static constexpr int kDepthUnbuilt = -2;
    int depthModel_ = kDepthUnbuilt, depthViewProj_ = -1;
    gl::UiPass ui_;
    Framebuffer scene_, resolve_, interface_, shadow_;
    gl::FxaaPass fxaa_;
    // What the last frame composites: the scene's colour texture (0 without a scene, when the
    // window shows the clear colour).
    unsigned compositeScene_ = 0;
    Color compositeClear_ = Color::Black();
    gl::CompositePass composite_;
    // Screenshots composite here, so they can be taken after the window's buffers were swapped.
    mutable Framebuffer shot_;
    // The interface layer stays while the list and the size stay the same (on most frames only
    // the scene moves, and a software rasteriser pays for every blended pixel).
    void UpdateInterface(const RenderFrame& f);
    bool interfaceKept_ = false;
    std::vector<UiItem> keptUi_;
    std::vector<ScreenRect> keptBounds_;
    RenderStats keptUiStats_;
    unsigned white_ = 0, emptyVao_ = 0;
    // The textured sky's sphere, made the first time one is drawn.
    unsigned domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0;
    int domeIndexCount_ = 0;
    void EnsureDome();
    IdTable<GlMesh> meshes_;
    IdTable<GlTexture> textures_;
    IdTable<MaterialData> materials_;
    int quality_ = 2, pendingQuality_ = 2, appliedAnisotropyLevel_ = -1;
    ScreenSizeLimits limits_;
    RenderStats stats_;
    // The last frame drawn (its interface list is keptUi_) and its figures; an equal frame is
    // not drawn again unless something it refers to changed since (redraw_).
    bool SameAsDrawn(const RenderFrame& f) const;
    void RememberDrawn(const RenderFrame& f);
    RenderFrame drawn_;
    RenderStats drawnStats_;
    bool redraw_ = true;
    std::vector<Visible> opaque_, transparent_;
    // The scene target's size this frame, and the tiles a lamp-lit object is cut into on it
    // (llvmpipe rasterises in tiles of 64 pixels: whole ones cost no more to bin).
    int sceneWidth_ = 0, sceneHeight_ = 0;
    static constexpr int kLightTile = 64;
    LightTiler tiler_;
    // The frame's lights (at most kMaxLocalLights) packed as the shader takes them, and what
    // UseLit gives each program once a frame.
    std::vector<const LocalLightData*> lights_;
    float lightPos_[kMaxLocalLights * 4] = {}, lightColor_[kMaxLocalLights * 4] = {},
          lightSpot_[kMaxLocalLights * 4] = {};
    struct FrameUniforms {
        const RenderFrame* frame = nullptr;
        Mat4 viewProj, shadowMatrix;
        bool shadows = false;
        float texelWorld = 0;
        int taps = 0;
    } frameUniforms_;
    unsigned frameNumber_ = 0;
};

GlRenderer::~GlRenderer() {
    meshes_.ForEach([](GlMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    });
    textures_.ForEach([](GlTexture& t) { glDeleteTextures(1, &t.name); });
    if (white_) glDeleteTextures(1, &white_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (domeVao_) glDeleteVertexArrays(1, &domeVao_);
    if (domeVbo_) glDeleteBuffers(1, &domeVbo_);
    if (domeIbo_) glDeleteBuffers(1, &domeIbo_);
}

bool GlRenderer::Init(std::shared_ptr<const FontSet> fonts, std::string& error) {
    es_ = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    if (version < 30 || (!es_ && version < 33)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                " is too old (3.3 core or ES 3.0 needed)";
        return false;
    }
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = str(GL_RENDERER) + " | " + str(GL_VERSION) + " | " + str(GL_VENDOR);

    // Bound wherever a material or quad has no texture, so the shaders never branch on it.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only what every frame needs is compiled here: a software rasteriser takes tens of
    // milliseconds a program, and a loading screen draws no scene. The scene's programs are
    // built the first time a frame needs each (see LitFor, SkyFor, DepthReady).
    if (!composite_.Init(es_, white_, error) || !ui_.Init(es_, std::move(fonts), white_, error))
        return false;

    glGenVertexArrays(1, &emptyVao_);

    // On a software rasteriser (Mesa's llvmpipe, softpipe or swrast, as on CI and machines
    // without a GPU) anisotropic filtering of the ground alone cost more than the rest of a 720p
    // frame, so it stays off; such a renderer also starts at the software quality level.
    std::string renderer = str(GL_RENDERER);
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(name) != std::string::npos) software_ = true;
    if (!software_ && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    return true;
}

bool GlRenderer::BuildLit(LitVariant& v, int taps, int slots, bool spots, int fog,
                          std::string& error) {
    std::string defines = "#define SHADOW_TAPS " + std::to_string(taps) + "\n#define LIGHT_SLOTS " +
                          std::to_string(slots) + "\n#define SPOT_LIGHTS " +
                          std::to_string(spots ? 1 : 0) + "\n#define FOG_MODE " +
                          std::to_string(fog) + "\n";
    v.slots = slots;
    ++stats_.programsBuilt;
    if (!v.program.Build(gl::kLitVertex, gl::kLitFragment, es_, error, defines)) return false;
    auto u = [&v](const char* n) { return v.program.Uniform(n); };
    v.u = {u("uModel"),
           u("uNormalMatrix"),
           u("uViewProj"),
           u("uShadowMatrix"),
           u("uShadowNormalBias"),
           u("uUvTransform"),
           u("uMainTex"),
           u("uColor"),
           u("uEmissive"),
           u("uUnlit"),
           u("uReceiveShadows"),
           u("uSunDir"),
           u("uSunColor"),
           u("uShadowMap"),
           u("uShadowTexel"),
           u("uShadowStrength"),
           u("uShadowFade"),
           u("uAmbientSky"),
           u("uAmbientGround"),
           u("uLightPos"),
           u("uLightColor"),
           u("uLightSpot"),
           u("uCameraPos"),
           u("uFogColor"),
           u("uFogParams")};
    return true;
}

size_t GlRenderer::LitIndex(int taps, size_t slot, bool spots, int fog) {
    return ((static_cast<size_t>(taps) * std::size(kLightSlots) + slot) * 2 + (spots ? 1 : 0)) *
               kFogModes +
           static_cast<size_t>(fog);
}

GlRenderer::LitVariant* GlRenderer::Covering(int taps, size_t slot, bool spots, int fog) const {
    // A variant with more slots, or with the spot cone, draws the same picture: its spare slots
    // are black, and a point light skips the cone.
    for (size_t s = slot; s < std::size(kLightSlots); ++s)
        for (bool sp : {spots, true})
            if (LitVariant* v = lits_[LitIndex(taps, s, sp, fog)].get()) return v;
    return nullptr;
}

GlRenderer::LitVariant* GlRenderer::LitFor(int taps, size_t lights, bool spots, FogMode fog) {
    taps = std::clamp(taps, 0, kMaxTaps);
    size_t slot = 0;
    while (kLightSlots[slot] < static_cast<int>(lights)) ++slot;  // lights ≤ kMaxLocalLights
    spots = spots && lights > 0;
    int mode = std::clamp(static_cast<int>(fog), 0, kFogModes - 1);
    const size_t index = LitIndex(taps, slot, spots, mode);
    if (!lits_[index] && !buildLit_)
        if (LitVariant* cover = Covering(taps, slot, spots, mode)) return cover;
    std::unique_ptr<LitVariant>& v = lits_[index];
    if (!v) {
        auto built = std::make_unique<LitVariant>();
        std::string error;
        if (!BuildLit(*built, taps, kLightSlots[slot], spots, mode, error)) {
            if (index == 0) return nullptr;
            return LitFor(0, 0, false, FogMode::Off);  // the plainest variant stands in
        }
        v = std::move(built);
    }
    return v.get();
}

const GlRenderer::SkyVariant* GlRenderer::SkyFor(bool textured, bool stars) {
    std::unique_ptr<SkyVariant>& v = skies_[textured ? 1 : 0][stars ? 1 : 0];
    if (v) return v.get();
    auto built = std::make_unique<SkyVariant>();
    std::string defines = "#define SKY_TEXTURE " + std::to_string(textured ? 1 : 0) +
                          "\n#define SKY_STARS " + std::to_string(stars ? 1 : 0) + "\n";
    std::string error;
    ++stats_.programsBuilt;
    if (!built->program.Build(gl::kSkyVertex, gl::kSkyFragment, es_, error, defines))
        return nullptr;
    auto u = [&built](const char* n) { return built->program.Uniform(n); };
    built->u = {u("uInvViewProj"), u("uSkyViewProj"), u("uZenith"),   u("uHorizon"),   u("uGround"),
                u("uSkyTex"),      u("uSunDir"),   u("uSunColor"),  u("uSunDisc"),
                u("uStars"),       u("uFogColor"), u("uHorizonFog")};
    v = std::move(built);
    return v.get();
}

bool GlRenderer::DepthReady() {
    if (depthModel_ != kDepthUnbuilt) return depth_.id() != 0;
    std::string error;
    ++stats_.programsBuilt;
    if (!depth_.Build(gl::kDepthVertex, gl::kDepthFragment, es_, error)) {
        depthModel_ = -1;
        return false;
    }
    depthModel_ = depth_.Uniform("uModel");
    depthViewProj_ = depth_.Uniform("uLightViewProj");
    return true;
}

MeshId GlRenderer::RegisterMesh(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return {};
    for (uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return {};
    std::vector<GpuVertex> verts;
    auto upload = [&verts](std::span<const Vertex> from) {
        for (const Vertex& v : from)
            verts.push_back({{v.position.x, v.position.y, v.position.z},
                             {v.normal.x, v.normal.y, v.normal.z},
                             {v.uv.x, v.uv.y},
                             {v.color.r, v.color.g, v.color.b, v.color.a}});
    };
    // Does the plain cross product of each triangle's edges point along its normals?
    float agreement = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        agreement += Dot(Cross(b.position - a.position, c.position - a.position),
                         a.normal + b.normal + c.normal);
    }
    GlMesh m;
    std::vector<uint32_t> indices = mesh.indices;
    {
        std::vector<Vertex> welded = WeldVertices(mesh.vertices, indices);
        std::vector<Vec3> positions(welded.size());
        for (size_t i = 0; i < positions.size(); ++i) positions[i] = welded[i].position;
        m.chunks = ChunkMesh(positions, indices, kChunkMetres);
        upload(welded);
    }
    if (m.chunks.empty()) {
        FarMesh far = BuildFarMesh(mesh.vertices, mesh.indices, kFarMeshCells);
        std::vector<Vertex> welded = WeldVertices(far.vertices, far.indices);
        m.farFirstIndex = static_cast<uint32_t>(indices.size());
        m.farIndexCount = static_cast<int>(far.indices.size());
        for (uint32_t i : far.indices) indices.push_back(i + static_cast<uint32_t>(verts.size()));
        upload(welded);
    }
    // The view mirrors our left-handed world into GL's right-handed eye space, so triangles
    // whose cross product points out of the surface appear clockwise on screen.
    m.frontIsClockwise = agreement >= 0;
    m.indexCount = static_cast<int>(mesh.indices.size());
    m.boundsMin = mesh.boundsMin;
    m.boundsMax = mesh.boundsMax;
    if (mesh.boundsMin == Vec3{} && mesh.boundsMax == Vec3{}) {
        m.boundsMin = m.boundsMax = mesh.vertices[0].position;
        for (const Vertex& v : mesh.vertices) {
            m.boundsMin = {std::min(m.boundsMin.x, v.position.x), std::min(m.boundsMin.y, v.position.y),
                           std::min(m.boundsMin.z, v.position.z)};
            m.boundsMax = {std::max(m.boundsMax.x, v.position.x), std::max(m.boundsMax.y, v.position.y),
                           std::max(m.boundsMax.z, v.position.z)};
        }
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)),
                 verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    const int sizes[4] = {3, 3, 2, 4};
    const size_t offsets[4] = {offsetof(GpuVertex, position), offsetof(GpuVertex, normal),
                               offsetof(GpuVertex, uv), offsetof(GpuVertex, color)};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a]));
    }
    glBindVertexArray(0);
    redraw_ = true;
    return MeshId{meshes_.Add(m)};
}

TextureId GlRenderer::RegisterTexture(const ImageData& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return {};
    GlTexture t;
    t.width = image.width;
    t.height = image.height;
    t.border = image.border;
    t.repeat = image.repeat;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    const bool coverageOnly = IsWhiteWithCoverage(image.rgba);
    std::vector<uint8_t> coverage;
    auto upload = [&](int level, int w, int h, const std::vector<uint8_t>& rgba) {
        if (coverageOnly) {
            CoverageOf(rgba, coverage);
            glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE,
                         coverage.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.data());
        }
    };
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 (the image's top) lands at t = 0: samplers use v = 0 for the top.
    upload(0, image.width, image.height, image.rgba);
    // The smaller levels are averaged here, not by the driver (see mip_chain.h).
    std::vector<uint8_t> above, below;
    const std::vector<uint8_t>* src = &image.rgba;
    for (int level = 1, w = image.width, h = image.height; w > 1 || h > 1; ++level) {
        HalveRgba(*src, w, h, below);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        upload(level, w, h, below);
        above.swap(below);
        src = &above;
    }
    if (coverageOnly) {
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ApplyAnisotropy(t);
    redraw_ = true;
    return TextureId{textures_.Add(t)};
}

void GlRenderer::ApplyAnisotropy(const GlTexture& t) const {
    if (maxAnisotropy_ <= 1 || !t.repeat) return;
    float a = std::clamp(QualityAt(quality_).anisotropy, 1.0f, maxAnisotropy_);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
}

bool GlRenderer::UpdateMaterial(MaterialId id, const MaterialData& material) {
    MaterialData* m = materials_.Find(id.value);
    if (!m) return false;
    if (!(*m == material)) redraw_ = true;
    *m = material;
    return true;
}

void GlRenderer::ReleaseMesh(MeshId id) {
    redraw_ = true;
    if (auto m = meshes_.Remove(id.value)) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
}

void GlRenderer::ReleaseTexture(TextureId id) {
    if (auto t = textures_.Remove(id.value)) glDeleteTextures(1, &t->name);
    interfaceKept_ = false;  // its id may come back with another image
    redraw_ = true;
}

void GlRenderer::ApplyQuality() {
    quality_ = pendingQuality_;
    if (appliedAnisotropyLevel_ == quality_) return;
    appliedAnisotropyLevel_ = quality_;
    textures_.ForEach([this](GlTexture& t) { ApplyAnisotropy(t); });
    if (QualityAt(quality_).shadowMapSize == 0) shadow_.Release();
}

void GlRenderer::Collect(const RenderFrame& f, const Frustum& view, const Mat4& viewMatrix,
                         const ScreenSizeCull& size) {
    opaque_.clear();
    transparent_.clear();
    for (const DrawItem& item : f.items) {
        const GlMesh* mesh = meshes_.Find(item.mesh.value);
        const MaterialData* mat = materials_.Find(item.material.value);
        if (!mesh || !mat) {
            ++stats_.invalid;
            continue;
        }
        std::vector<Visible>& list = mat->transparent ? transparent_ : opaque_;
        bool small = false, far = false;
        auto add = [&](Vec3 boundsMin, Vec3 boundsMax, uint32_t first, int count) {
            Vec3 mn, mx;
            TransformBounds(item.world, boundsMin, boundsMax, mn, mx);
            if (!view.IntersectsBox(mn, mx)) return false;
            float depth = -viewMatrix.TransformPoint((mn + mx) * 0.5f).z;
            float pixels = size.RadiusPixels(mn, mx, depth);
            if (size.TooSmall(pixels)) {
                small = true;
                return false;
            }
            if (mesh->farIndexCount > 0 && size.Far(pixels)) {
                far = true;
                first = mesh->farFirstIndex;
                count = mesh->farIndexCount;
            }
            list.push_back({mesh, mat, item.material.value, &item.world, depth, mn, mx, first,
                            count});
            return true;
        };
        bool seen = false;
        if (mesh->chunks.empty()) {
            seen = add(mesh->boundsMin, mesh->boundsMax, 0, mesh->indexCount);
        } else {
            for (const MeshChunk& c : mesh->chunks)
                seen = add(c.boundsMin, c.boundsMax, c.firstIndex,
                           static_cast<int>(c.indexCount)) || seen;
        }
        ++(seen ? stats_.drawn : stats_.culled);
        stats_.tooSmall += !seen && small;
        stats_.far += far;
    }
    // Nearest first, so what is hidden fails the depth test before it is shaded: a software
    // rasteriser shades every fragment drawn (the ground under the road, the road under the
    // car). The material changes this costs are cheap next to that.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.materialId < b.materialId;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
}

void GlRenderer::DrawShadowMap(const RenderFrame& f, const Mat4& sunViewProj) {
    Frustum sunView = Frustum::FromMatrix(sunViewProj);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
    glViewport(0, 0, shadow_.width(), shadow_.height());
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, sunViewProj.m);
    for (const DrawItem& item : f.items) {
        if (!item.castsShadow) continue;
        const GlMesh* mesh = meshes_.Find(item.mesh.value);
        const MaterialData* mat = materials_.Find(item.material.value);
        if (!mesh || !mat || mat->transparent) continue;
        Vec3 mn, mx;
        TransformBounds(item.world, mesh->boundsMin, mesh->boundsMax, mn, mx);
        if (!sunView.IntersectsBox(mn, mx)) continue;
        ++stats_.shadowCasters;
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, item.world.m);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::SetFrameUniforms(const RenderFrame& f, const Frustum& view, const Mat4& viewProj,
                                  const Mat4& shadowMatrix, bool shadows, float texelWorld) {
    const QualityLevel& q = QualityAt(quality_);
    int taps = shadows ? q.shadowFilterTaps : 0;

    // Lights whose reach is out of view are left out (each one costs every pixel it may reach),
    // and the nearest to the camera win when there are more than the shader takes.
    lights_.clear();
    for (const LocalLightData& l : f.lights) {
        Vec3 reach{l.range, l.range, l.range};
        if (l.intensity > 0 && l.range > 0 &&
            view.IntersectsBox(l.position - reach, l.position + reach))
            lights_.push_back(&l);
    }
    if (lights_.size() > kMaxLocalLights) {
        Vec3 eye = f.camera.position;
        std::partial_sort(lights_.begin(), lights_.begin() + kMaxLocalLights, lights_.end(),
                          [eye](const LocalLightData* a, const LocalLightData* b) {
                              return (a->position - eye).LengthSquared() <
                                     (b->position - eye).LengthSquared();
                          });
        lights_.resize(kMaxLocalLights);
    }
    stats_.localLights = static_cast<int>(lights_.size());
    for (size_t i = 0; i < lights_.size(); ++i) {
        const LocalLightData& l = *lights_[i];
        float half = std::clamp(l.spotAngleDegrees, 1.0f, 179.0f) * 0.5f * kDegToRad;
        float inner = half * (1 - std::clamp(l.spotSoftness, 0.0f, 1.0f));
        Vec3 d = l.direction.Normalized();
        const float p[4] = {l.position.x, l.position.y, l.position.z, 1.0f / (l.range * l.range)};
        const float c[4] = {l.color.r * l.intensity, l.color.g * l.intensity,
                            l.color.b * l.intensity, std::cos(inner)};
        const float s[4] = {d.x, d.y, d.z, l.kind == LightKind::Spot ? std::cos(half) : -2.0f};
        std::copy_n(p, 4, &lightPos_[i * 4]);
        std::copy_n(c, 4, &lightColor_[i * 4]);
        std::copy_n(s, 4, &lightSpot_[i * 4]);
    }
    frameUniforms_ = {&f, viewProj, shadowMatrix, shadows, texelWorld, taps};
    ++frameNumber_;
    // The plain variant and one for all of the frame's lights at once (which stands in for every
    // other): when either is missing, this frame builds what it draws with.
    size_t count = 0;
    bool spots = false;
    for (const LocalLightData& l : f.lights)
        if (l.intensity > 0 && l.range > 0) {
            ++count;
            spots = spots || l.kind == LightKind::Spot;
        }
    count = std::min(count, static_cast<size_t>(kMaxLocalLights));
    size_t slot = 0;
    while (kLightSlots[slot] < static_cast<int>(count)) ++slot;
    const int mode = std::clamp(static_cast<int>(f.fog.mode), 0, kFogModes - 1);
    const int t = std::clamp(taps, 0, kMaxTaps);
    buildLit_ = !lits_[LitIndex(t, 0, false, mode)] ||
                !Covering(t, slot, spots && count > 0, mode);
    if (buildLit_) LitFor(taps, count, spots, f.fog.mode);
    lit_ = LitFor(taps, 0, false, f.fog.mode);
}

void GlRenderer::UseLit(LitVariant& v) {
    glUseProgram(v.program.id());
    if (v.frame == frameNumber_) return;
    v.frame = frameNumber_;
    const FrameUniforms& fu = frameUniforms_;
    const RenderFrame& f = *fu.frame;
    const LitUniforms& lu = v.u;
    glUniformMatrix4fv(lu.viewProj, 1, GL_FALSE, fu.viewProj.m);
    glUniformMatrix4fv(lu.shadowMatrix, 1, GL_FALSE, fu.shadowMatrix.m);
    glUniform1f(lu.shadowNormalBias, fu.texelWorld * 1.5f);
    glUniform1i(lu.mainTex, 0);
    glUniform1i(lu.shadowMap, 1);
    Vec3 toSun = -f.sun.direction.Normalized();
    glUniform3f(lu.sunDir, toSun.x, toSun.y, toSun.z);
    SetColor3(lu.sunColor, f.sun.color, f.sun.enabled ? f.sun.intensity : 0.0f);
    glUniform1f(lu.shadowTexel, fu.shadows ? 1.0f / static_cast<float>(shadow_.width()) : 0.0f);
    glUniform1f(lu.shadowStrength, std::clamp(f.sun.shadowStrength, 0.0f, 1.0f));
    glUniform2f(lu.shadowFade, f.sun.shadowDistance * 0.8f, f.sun.shadowDistance);
    SetColor3(lu.ambientSky, f.ambient.sky, f.ambient.intensity);
    SetColor3(lu.ambientGround, f.ambient.ground, f.ambient.intensity);
    glUniform3f(lu.cameraPos, f.camera.position.x, f.camera.position.y, f.camera.position.z);
    SetColor3(lu.fogColor, f.fog.color);
    glUniform3f(lu.fogParams, f.fog.start, f.fog.end, f.fog.density);
}

int GlRenderer::SamplingOf(const MaterialData& m) const {
    const GlTexture* tex = textures_.Find(m.mainTexture.value);
    return !tex ? 2 : tex->repeat ? 0 : 1;
}

void GlRenderer::DrawList(const std::vector<Visible>& list, bool shadowsOn) {
    const FogMode fog = frameUniforms_.frame->fog.mode;
    LitVariant* current = nullptr;
    uint32_t boundMaterial = 0;
    int cull = -1, front = -1;
    bool scissor = false;
    // Slots past an object's lights are black point lights.
    float pos[kMaxLocalLights * 4], col[kMaxLocalLights * 4], spot[kMaxLocalLights * 4];
    // Draws `v` lit by the n lights of `reach`.
    auto drawWith = [&](LitVariant* lit, const Visible& v, const uint8_t* reach, size_t n) {
        const MaterialData& m = *v.material;
        if (lit != current) {
            current = lit;
            UseLit(*lit);
            boundMaterial = 0;  // material uniforms belong to the program
        }
        const LitUniforms& lu = lit->u;
        lit->samplings |= static_cast<uint8_t>(1u << SamplingOf(m));
        if (v.materialId != boundMaterial) {
            boundMaterial = v.materialId;
            const GlTexture* tex = textures_.Find(m.mainTexture.value);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex ? tex->name : white_);
            glUniform4f(lu.color, m.color.r, m.color.g, m.color.b, m.color.a);
            SetColor3(lu.emissive, m.emissive, m.emissive.a);
            glUniform1i(lu.unlit, m.unlit ? 1 : 0);
            glUniform1i(lu.receiveShadows, m.receivesShadows && shadowsOn ? 1 : 0);
            glUniform4f(lu.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
            int wantCull = m.doubleSided ? 0 : 1;
            if (wantCull != cull) {
                cull = wantCull;
                if (cull)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            }
        }
        if (lit->slots > 0) {
            n = std::min(n, static_cast<size_t>(lit->slots));  // a stand-in may have fewer
            for (int i = 0; i < lit->slots; ++i) {
                bool used = static_cast<size_t>(i) < n;
                int from = used ? reach[i] * 4 : 0;
                for (int k = 0; k < 4; ++k) {
                    pos[i * 4 + k] = used ? lightPos_[from + k] : (k == 3 ? 1.0f : 0.0f);
                    col[i * 4 + k] = used ? lightColor_[from + k] : 0.0f;
                    spot[i * 4 + k] = used ? lightSpot_[from + k] : (k == 3 ? -2.0f : 0.0f);
                }
            }
            glUniform4fv(lu.lightPos, lit->slots, pos);
            glUniform4fv(lu.lightColor, lit->slots, col);
            glUniform4fv(lu.lightSpot, lit->slots, spot);
        }
        int wantFront = v.mesh->frontIsClockwise ? 1 : 0;
        if (wantFront != front) {
            front = wantFront;
            glFrontFace(front ? GL_CW : GL_CCW);
        }
        float normal[9];
        NormalMatrix(*v.world, normal);
        glUniformMatrix4fv(lu.model, 1, GL_FALSE, v.world->m);
        glUniformMatrix3fv(lu.normalMatrix, 1, GL_FALSE, normal);
        glBindVertexArray(v.mesh->vao);
        glDrawElements(GL_TRIANGLES, v.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(v.firstIndex * sizeof(uint32_t)));
    };
    auto draw = [&](const Visible& v, const uint8_t* reach, size_t n) {
        bool spots = false;
        for (size_t i = 0; i < n; ++i) spots = spots || lightSpot_[reach[i] * 4 + 3] > -1.5f;
        if (LitVariant* lit = LitFor(frameUniforms_.taps, n, spots, fog))
            drawWith(lit, v, reach, n);
    };
    uint8_t reach[kMaxLocalLights], some[kMaxLocalLights];
    const LocalLightData* reaching[kMaxLocalLights];
    for (const Visible& v : list) {
        size_t n =
            v.material->unlit ? 0 : LightsReachingBox(lights_, v.boundsMin, v.boundsMax, reach);
        if (n < 2) {
            if (scissor) glDisable(GL_SCISSOR_TEST);
            scissor = false;
            draw(v, reach, n);
            continue;
        }
        // Several lamps reach it: each part of the screen it covers gets only those of them
        // that can light it there.
        for (size_t i = 0; i < n; ++i) reaching[i] = lights_[reach[i]];
        const std::vector<LitTile>& tiles = tiler_.Split(
            frameUniforms_.viewProj, frameUniforms_.frame->camera.nearZ, v.boundsMin, v.boundsMax,
            std::span(reaching, n), sceneWidth_, sceneHeight_, kLightTile);
        if (!scissor) glEnable(GL_SCISSOR_TEST);
        scissor = true;
        for (const LitTile& t : tiles) {
            size_t k = 0;
            for (size_t i = 0; i < n; ++i)
                if (t.lights & (1u << i)) some[k++] = reach[i];
            glScissor(t.x, t.y, t.width, t.height);
            draw(v, some, k);
        }
    }
    if (buildLit_ && !list.empty() && !list.front().material->transparent) {
        // A software rasteriser finishes compiling a program on its first draw with each kind of
        // texture sampling. The frame that built programs also draws each of them once with
        // each kind its objects use, clipped away, so no later frame pays for it.
        const Visible* withSampling[3] = {};
        for (const Visible& v : list)
            if (!v.material->unlit) withSampling[SamplingOf(*v.material)] = &v;
        if (!scissor) glEnable(GL_SCISSOR_TEST);
        scissor = true;
        glScissor(0, 0, 0, 0);
        const int mode = std::clamp(static_cast<int>(fog), 0, kFogModes - 1);
        for (size_t slot = 0; slot < std::size(kLightSlots); ++slot)
            for (bool sp : {false, true}) {
                LitVariant* lit = lits_[LitIndex(frameUniforms_.taps, slot, sp, mode)].get();
                if (!lit) continue;
                for (int k = 0; k < 3; ++k)
                    if (withSampling[k] && !(lit->samplings & (1u << k)))
                        drawWith(lit, *withSampling[k], nullptr, 0);
            }
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::EnsureDome() {
    if (domeVao_) return;
    // 48 × 24 quads: the straight chords between vertices bend the texture by well under a texel.
    SkyDome dome = BuildSkyDome(48, 24);
    std::vector<float> verts;
    verts.reserve(dome.directions.size() * 5);
    for (size_t i = 0; i < dome.directions.size(); ++i)
        verts.insert(verts.end(), {dome.directions[i].x, dome.directions[i].y,
                                   dome.directions[i].z, dome.uvs[i].x, dome.uvs[i].y});
    glGenVertexArrays(1, &domeVao_);
    glGenBuffers(1, &domeVbo_);
    glGenBuffers(1, &domeIbo_);
    glBindVertexArray(domeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)),
                 verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(dome.indices.size() * sizeof(uint32_t)),
                 dome.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 5 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    domeIndexCount_ = static_cast<int>(dome.indices.size());
}

void GlRenderer::DrawSky(const RenderFrame& f, const Mat4& viewProj) {
    const SkyData& s = f.sky;
    Mat4 inv = viewProj.Inverse();
    const GlTexture* tex = textures_.Find(s.texture.value);
    bool textured = s.mode == SkyMode::Texture && tex;
    const SkyVariant* v = SkyFor(textured, s.stars > 0);
    if (!v) return;
    const SkyUniforms& su = v->u;
    glUseProgram(v->program.id());
    glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, inv.m);
    float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
    Mat4 skyViewProj =
        ProjectionMatrix(f.camera, aspect) * ViewMatrix(Vec3{}, f.camera.rotation);
    glUniformMatrix4fv(su.skyViewProj, 1, GL_FALSE, skyViewProj.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textured ? tex->name : white_);
    glUniform1i(su.tex, 0);
    SetColor3(su.zenith, s.zenith);
    SetColor3(su.horizon, s.horizon);
    SetColor3(su.ground, s.ground);
    Vec3 toSun = -f.sun.direction.Normalized();
    glUniform3f(su.sunDir, toSun.x, toSun.y, toSun.z);
    bool sun = f.sun.enabled && s.sunSize > 0;
    SetColor3(su.sunColor, s.sunColor, sun ? 1.0f : 0.0f);
    // No disc: edges above any cosine (smoothstep needs its first edge below the second).
    float r = 0.9f * s.sunSize * kDegToRad;
    if (sun)
        glUniform2f(su.sunDisc, std::cos(r), std::cos(r * 0.8f));
    else
        glUniform2f(su.sunDisc, 2.0f, 3.0f);
    glUniform1f(su.stars, s.stars);
    SetColor3(su.fogColor, f.fog.color);
    glUniform1f(su.horizonFog, f.fog.mode == FogMode::Off ? 0.0f : 1.0f);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    if (textured) {
        EnsureDome();
        glBindVertexArray(domeVao_);
        glDrawElements(GL_TRIANGLES, domeIndexCount_, GL_UNSIGNED_INT, nullptr);
    } else {
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

bool GlRenderer::SameAsDrawn(const RenderFrame& f) const {
    const RenderFrame& d = drawn_;
    if (redraw_ || !interfaceKept_ || pendingQuality_ != quality_ || f.width != d.width ||
        f.height != d.height || f.drawScene != d.drawScene || !(f.camera == d.camera))
        return false;
    if (f.drawScene && !(f.sun == d.sun && f.ambient == d.ambient && f.fog == d.fog &&
                         f.sky == d.sky && f.lights == d.lights && f.items == d.items))
        return false;
    return f.ui == keptUi_;
}

void GlRenderer::RememberDrawn(const RenderFrame& f) {
    // Member by member: the interface list is already kept, and the vectors reuse their room.
    drawn_.width = f.width;
    drawn_.height = f.height;
    drawn_.camera = f.camera;
    drawn_.drawScene = f.drawScene;
    drawn_.sun = f.sun;
    drawn_.ambient = f.ambient;
    drawn_.lights = f.lights;
    drawn_.fog = f.fog;
    drawn_.sky = f.sky;
    drawn_.items = f.items;
    drawnStats_ = stats_;
    redraw_ = false;
}

void GlRenderer::Render(const RenderFrame& f) {
    if (SameAsDrawn(f)) {
        stats_ = drawnStats_;
        stats_.unchanged = true;
        return;
    }
    stats_ = {};
    if (f.width <= 0 || f.height <= 0) return;
    ApplyQuality();
    const QualityLevel& q = QualityAt(quality_);
    if (interface_.width() != f.width || interface_.height() != f.height) interfaceKept_ = false;
    if (!interface_.Ensure(f.width, f.height, 0, false)) return;
    compositeScene_ = 0;
    compositeClear_ = f.camera.clearColor;

    if (f.drawScene) {
        int sw = std::max(1, static_cast<int>(std::lround(f.width * q.renderScale)));
        int sh = std::max(1, static_cast<int>(std::lround(f.height * q.renderScale)));
        int samples = q.msaaSamples;
        if (!scene_.Ensure(sw, sh, samples, true)) {
            samples = 0;  // multisampling refused: draw without it
            if (!scene_.Ensure(sw, sh, 0, true)) return;
        }
        sceneWidth_ = sw;
        sceneHeight_ = sh;
        float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
        Mat4 view = ViewMatrix(f.camera);
        Mat4 viewProj = ProjectionMatrix(f.camera, aspect) * view;
        Frustum frustum = Frustum::FromMatrix(viewProj);
        Collect(f, frustum, view, ScreenSizeCull(f.camera, sh, limits_));

        bool shadows = q.shadowMapSize > 0 && f.sun.enabled && f.sun.shadows &&
                       f.sun.shadowStrength > 0 && DepthReady() &&
                       shadow_.EnsureShadow(q.shadowMapSize);
        Mat4 shadowMatrix;
        float texelWorld = 0;
        if (shadows) {
            Mat4 sunViewProj = SunMatrix(f.camera, aspect, f.sun, q.shadowMapSize, texelWorld);
            DrawShadowMap(f, sunViewProj);
            Mat4 bias = Mat4::Translation({0.5f, 0.5f, 0.5f}) * Mat4::Scaling({0.5f, 0.5f, 0.5f});
            shadowMatrix = bias * sunViewProj;
        }

        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo());
        glViewport(0, 0, sw, sh);
        Color clear = f.camera.clearToSky ? f.sky.horizon : f.camera.clearColor;
        glClearColor(clear.r, clear.g, clear.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);

        SetFrameUniforms(f, frustum, viewProj, shadowMatrix, shadows, texelWorld);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadow_.depthTexture() : 0);
        if (lit_) DrawList(opaque_, shadows);
        if (f.camera.clearToSky) DrawSky(f, viewProj);
        if (lit_ && !transparent_.empty()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            DrawList(transparent_, shadows);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);

        const Framebuffer* src = &scene_;
        if (samples > 0) {
            if (!resolve_.Ensure(sw, sh, 0, false)) return;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo());
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            src = &resolve_;
        }
        compositeScene_ = src->colorTexture();
        if (q.fxaa)
            if (unsigned smoothed = fxaa_.Apply(*src, es_, emptyVao_)) compositeScene_ = smoothed;
    }

    // The interface goes on a transparent layer of its own: blending each item over it keeps
    // premultiplied colour and coverage, which the composite puts over the scene exactly as if
    // the items were blended onto the scene itself, while the scaled-up scene is never written
    // at full size.
    if (!interfaceKept_ || f.ui != keptUi_) UpdateInterface(f);
    stats_.invalid += keptUiStats_.invalid;
    stats_.uiQuads = keptUiStats_.uiQuads;
    stats_.uiGlyphs = keptUiStats_.uiGlyphs;
    Composite(0);
    RememberDrawn(f);
    gl::ReleaseCompilerIfUsed();
}

void GlRenderer::UpdateInterface(const RenderFrame& f) {
    keptUiStats_ = {};
    ui_.Build(f.ui, textures_, keptUiStats_);
    const std::vector<ScreenRect>& bounds = ui_.itemBounds();
    glBindFramebuffer(GL_FRAMEBUFFER, interface_.fbo());
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    // A list of the same length is drawn again only where its changed items were or are now
    // (a turning wheel, a ticking clock): cleared and redrawn, in order, inside that rectangle.
    if (interfaceKept_ && f.ui.size() == keptUi_.size()) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (size_t i = 0; i < f.ui.size(); ++i) {
            if (f.ui[i] == keptUi_[i]) continue;
            for (const ScreenRect& r : {keptBounds_[i], bounds[i]}) {
                if (r.width <= 0 || r.height <= 0) continue;
                x0 = std::min(x0, r.x);
                y0 = std::min(y0, r.y);
                x1 = std::max(x1, r.x + r.width);
                y1 = std::max(y1, r.y + r.height);
            }
        }
        if (x1 > x0 && y1 > y0) {
            // Whole pixels and one more on each side.
            ScreenRect dirty{std::floor(x0) - 1, std::floor(y0) - 1,
                             std::ceil(x1) - std::floor(x0) + 2,
                             std::ceil(y1) - std::floor(y0) + 2};
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(dirty.x), static_cast<GLint>(dirty.y),
                      static_cast<GLsizei>(dirty.width), static_cast<GLsizei>(dirty.height));
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            ui_.Submit(f.width, f.height, &dirty);
        }
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
        ui_.Submit(f.width, f.height);
    }
    keptUi_ = f.ui;
    keptBounds_ = bounds;
    interfaceKept_ = true;
    composite_.SetInterfaceBounds(keptBounds_, f.width, f.height);
}

void GlRenderer::Composite(unsigned fbo) const {
    composite_.Draw(fbo, interface_.width(), interface_.height(), compositeScene_, compositeClear_,
                    interface_.colorTexture());
}

ImageData GlRenderer::Screenshot() const {
    ImageData img;
    img.name = "screenshot";
    img.repeat = false;
    int w = interface_.width(), h = interface_.height();
    if (!interface_.fbo() || w <= 0 || h <= 0 || !shot_.Ensure(w, h, 0, false))
        return img;
    Composite(shot_.fbo());
    img.width = w;
    img.height = h;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shot_.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    shot_.Release();  // screenshots are rare: the window-sized target is not kept for the next
    // GL reads bottom row first; ImageData rows run from the top.
    img.rgba.resize(rows.size());
    size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride, &img.rgba[y * stride]);
    return img;
}

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer(std::shared_ptr<const FontSet> fonts,
                                           std::string& error) {
    auto r = std::make_unique<GlRenderer>();
    if (!r->Init(std::move(fonts), error)) return nullptr;
    return r;
}

}  // namespace parkade
