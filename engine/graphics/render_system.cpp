/*
 * Builds one RenderFrame from the scene's lists and hands it to the renderer. The pose shifts are
 * settled first because the camera, lights and meshes all ask for them, and the sky comes before
 * the lights because it decides whether it is night. Asset names become renderer ids on first use,
 * through caches that also remember failures, so a missing asset is logged once until the uploads
 * are released. Materials are cached by library index together with the version last uploaded. The
 * frame is reused, so a reference from BuildFrame shows the new contents after the next call.
 */
#include "engine/graphics/render_system.h"

#include "engine/core/scene_object.h"
#include "engine/graphics/scene_graphics.h"

namespace parkade {

RenderSystem::RenderSystem(Runtime& runtime, Renderer& renderer, Assets assets)
    : RuntimeSystem(SystemOrder::Drawing),
      runtime_(runtime),
      renderer_(renderer),
      assets_(std::move(assets)) {}

// Failed lookups sit in the caches with a null id, so each id is tested before its release.
// Clearing the caches forgets failures too, and the next request by name loads and uploads again.
void RenderSystem::ReleaseUploads() {
    for (auto& [name, id] : meshes_)
        if (id) renderer_.ReleaseMesh(id);
    for (auto& [name, id] : textures_)
        if (id) renderer_.ReleaseTexture(id);
    for (auto& [name, sprite] : sprites_)
        if (sprite.first) renderer_.ReleaseTexture(sprite.first);
    for (const MaterialSlot& slot : materials_)
        if (slot.id) renderer_.ReleaseMaterial(slot.id);
    meshes_.clear();
    textures_.clear();
    sprites_.clear();
    materials_.clear();
}

MeshId RenderSystem::Mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second;
    MeshId id;
    // A loader that was not supplied counts as an unknown asset.
    if (const MeshData* m = assets_.mesh ? assets_.mesh(name) : nullptr) id = renderer_.RegisterMesh(*m);
    if (!id) runtime_.log().Write("Mesh \"" + name + "\" is unknown");
    meshes_.emplace(name, id);
    return id;
}

TextureId RenderSystem::Texture(const std::string& name) {
    // An empty name means untextured, so it gets a null id without a log line.
    if (name.empty()) return {};
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureId id;
    if (const ImageData* t = assets_.texture ? assets_.texture(name) : nullptr)
        id = renderer_.RegisterTexture(*t);
    // Runs only after a successful upload, not when the id comes from the cache.
    if (id && assets_.textureUploaded) assets_.textureUploaded(name);
    if (!id) runtime_.log().Write("Texture \"" + name + "\" is unknown");
    textures_.emplace(name, id);
    return id;
}

// The image pointer is cached beside the id without copying the image, so the image must stay in
// place for as long as the entry does. Pass null for image when only the id is wanted.
TextureId RenderSystem::Sprite(std::string_view name, const ImageData** image) {
    std::string key(name);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        const ImageData* img = assets_.sprite ? assets_.sprite(name) : nullptr;
        TextureId id = img ? renderer_.RegisterTexture(*img) : TextureId{};
        if (id && assets_.spriteUploaded) assets_.spriteUploaded(name);
        if (!id) runtime_.log().Write("Sprite \"" + key + "\" is unknown");
        it = sprites_.emplace(std::move(key), std::make_pair(id, img)).first;
    }
    if (image) *image = it->second.second;
    return it->second.first;
}

MaterialId RenderSystem::Material(int index) {
    SceneGraphics* g = runtime_.System<SceneGraphics>();
    if (!g || index < 0) return {};
    // Must grow before the reference below is taken, since a resize would leave slot dangling.
    if (materials_.size() < g->materials().size()) materials_.resize(g->materials().size());
    MaterialSlot& slot = materials_[static_cast<size_t>(index)];
    uint32_t v = g->materials().version(index);
    // A material uploaded at version 1 and then recolored is at version 2: this test fails once,
    // the slot is updated under the same id, and 2 is recorded.
    if (slot.id && slot.version == v) return slot.id;
    const MaterialDesc& d = g->materials().Get(index);
    MaterialData m;
    m.mainTexture = Texture(d.mainTexture);
    m.color = d.color;
    m.tiling = d.tiling;
    m.emissive = d.emissive;
    m.unlit = d.unlit;
    m.transparent = d.transparent;
    m.doubleSided = d.doubleSided;
    if (slot.id)
        renderer_.UpdateMaterial(slot.id, m);
    else
        slot.id = renderer_.RegisterMaterial(m);
    slot.version = v;
    return slot.id;
}

const RenderFrame& RenderSystem::BuildFrame() {
    RenderFrame& f = frame_;
    f.width = width_;
    f.height = height_;
    // Emptied before the scene is looked up, so a runtime without SceneGraphics gives no items or
    // lights instead of the last frame's.
    f.items.clear();
    f.lights.clear();
    // Without a pose source the list stays empty, and everything is drawn where its transform
    // says.
    std::vector<PoseOverride>& moved = poses_.BeginFrame();
    if (poseSource_) poseSource_(moved);
    poses_.EndFrame(runtime_.hierarchyVersion());
    SceneGraphics* g = runtime_.System<SceneGraphics>();
    Camera* cam = g ? g->MainCamera() : nullptr;
    // Without a camera, drawScene is false and f.camera keeps its last values; lights and meshes
    // are still gathered below.
    f.drawScene = cam != nullptr;
    if (cam) {
        f.camera.position = cam->object().position();
        f.camera.rotation = cam->object().rotation();
        // A camera riding on a moving body (a driver's view) moves with its drawing.
        if (const PoseShift* s = poses_.ShiftFor(cam->object())) {
            f.camera.position = s->Point(f.camera.position);
            f.camera.rotation = s->rotation * f.camera.rotation;
        }
        f.camera.fovYDegrees = cam->fieldOfView;
        f.camera.nearZ = cam->nearClip;
        f.camera.farZ = cam->farClip;
    }
    bool night = false;
    if (g) {
        // Sky and the light that goes with it.
        f.sky = SkyData{};
        // Reset to defaults, so fog or ambient light from the last frame does not linger when the
        // settings are gone.
        f.ambient = AmbientData{};
        f.fog = FogData{};
        float sunScale = 1, ambientScale = 1;
        Color sunColor = Color::White();
        if (RenderSettings* s = g->settings()) {
            f.ambient.sky = s->ambientSky;
            f.ambient.ground = s->ambientGround;
            int sky = g->materials().Find(s->skybox.name);
            if (sky >= 0) {
                const MaterialDesc& d = g->materials().Get(sky);
                f.sky.texture = Texture(d.mainTexture);
                // A sky whose texture is unnamed or unknown falls back to the gradient.
                f.sky.mode = f.sky.texture ? SkyMode::Texture : SkyMode::Gradient;
                f.sky.zenith = d.skyZenith;
                f.sky.horizon = d.skyHorizon;
                f.sky.sunSize = d.sunSize;
                f.sky.stars = d.stars;
                sunScale = d.sunIntensity;
                sunColor = d.sunColor;
                ambientScale = d.ambientIntensity;
                // The fog's values come from the sky material, so the flag has no effect unless
                // the skybox name is known.
                if (s->fog) {
                    f.fog.mode = FogMode::ExponentialSquared;
                    f.fog.color = d.fogColor;
                    f.fog.density = d.fogDensity;
                }
            }
        }
        // With a sky's sunIntensity of 0.2 the night-only lights are drawn; at 0.5, or with no
        // known sky, they are not.
        night = sunScale < 0.5f;
        f.ambient.intensity = ambientScale;
        f.sun.enabled = false;
        for (Light* l : g->lights()) {
            if (l->nightOnly && !night) continue;
            const PoseShift* shift = poses_.ShiftFor(l->object(), l->drawnWith);
            if (l->type == LightType::Directional) {
                // The first directional light that passes the night test becomes the sun, and
                // later ones are dropped.
                if (f.sun.enabled) continue;
                f.sun.enabled = true;
                f.sun.direction = l->object().forward();
                if (shift) f.sun.direction = shift->rotation * f.sun.direction;
                // The sky tints and scales the sun but not the local lights: an intensity of 2
                // under a sky of 0.25 gives 0.5.
                f.sun.color = {l->color.r * sunColor.r, l->color.g * sunColor.g,
                               l->color.b * sunColor.b, 1};
                f.sun.intensity = l->intensity * sunScale;
                f.sun.shadows = l->shadows;
            } else {
                LocalLightData ld;
                ld.kind = l->type == LightType::Spot ? LightKind::Spot : LightKind::Point;
                ld.position = l->object().position();
                ld.direction = l->object().forward();
                if (shift) {
                    ld.position = shift->Point(ld.position);
                    ld.direction = shift->rotation * ld.direction;
                }
                ld.color = l->color;
                ld.intensity = l->intensity;
                ld.range = l->range;
                ld.spotAngleDegrees = l->spotAngle;
                f.lights.push_back(ld);
            }
        }
        for (MeshRenderer* r : g->renderers()) {
            // The mesh is looked up only when its name changes. An empty name equals the initial
            // resolvedMesh, so meshId stays 0 and the object is skipped below.
            if (r->resolvedMesh != r->mesh.name) {
                r->resolvedMesh = r->mesh.name;
                r->meshId = Mesh(r->mesh.name).value;
            }
            if (r->resolvedMaterial != r->material.name) {
                r->resolvedMaterial = r->material.name;
                // An unknown or empty name gives -1, which Material turns into a null id; the item
                // is still added.
                r->materialIndex = g->materials().Find(r->material.name);
                if (r->materialIndex < 0 && !r->material.name.empty())
                    runtime_.log().Write("Material \"" + r->material.name + "\" is unknown");
            }
            if (!r->meshId) continue;
            DrawItem item;
            item.mesh = MeshId{r->meshId};
            // Asked for on every frame, unlike the index, so that a changed version reaches the
            // renderer.
            item.material = Material(r->materialIndex);
            item.world = r->object().localToWorld();
            if (const PoseShift* shift = poses_.ShiftFor(r->object(), r->drawnWith))
                item.world = shift->matrix * item.world;
            item.castsShadow = r->castShadows;
            f.items.push_back(item);
        }
    }
    // The interface builder reuses the list's items from the last frame.
    if (ui_)
        ui_(f.ui);
    else
        f.ui.clear();
    return f;
}

void RenderSystem::Present() {
    // The quality is passed on only when it differs, and before the frame is rendered. Without
    // SceneGraphics it is left alone, and the frame still goes out with its interface.
    if (SceneGraphics* g = runtime_.System<SceneGraphics>())
        if (renderer_.Quality() != g->quality()) renderer_.SetQuality(g->quality());
    renderer_.Render(BuildFrame());
}

}  // namespace parkade
