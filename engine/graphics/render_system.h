#pragma once
// Turns the scene's graphics components into one RenderFrame per frame and hands it to a
// renderer (GL in the window). Meshes and textures are uploaded the first time they are drawn.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_data.h"
#include "engine/core/runtime.h"
#include "engine/graphics/pose_overrides.h"
#include "engine/render_backend/renderer.h"

namespace parkade {

class SceneGraphics;

class RenderSystem final : public RuntimeSystem {
public:
    struct Assets {
        std::function<const MeshData*(std::string_view)> mesh;
        std::function<const ImageData*(std::string_view)> texture;
        std::function<const ImageData*(std::string_view)> sprite;
        // Told once the renderer holds its own copy of a texture's or sprite's pixels.
        std::function<void(std::string_view)> textureUploaded;
        std::function<void(std::string_view)> spriteUploaded;
    };
    using UiBuilder = std::function<void(std::vector<UiItem>& out)>;
    // Fills, once per frame, the objects to draw away from their transforms (see
    // pose_overrides.h); the list comes in empty and is reused.
    using PoseSource = std::function<void(std::vector<PoseOverride>& out)>;

    RenderSystem(Runtime& runtime, Renderer& renderer, Assets assets);
    void SetUiBuilder(UiBuilder ui) { ui_ = std::move(ui); }
    void SetPoseOverride(PoseSource source) { poseSource_ = std::move(source); }
    void SetOutputSize(int width, int height) { width_ = width; height_ = height; }
    void Present() override;
    void SceneChanged() override { poses_.Invalidate(); }
    // Builds the frame without drawing it (tests, benchmarks).
    const RenderFrame& BuildFrame();
    Renderer& renderer() { return renderer_; }
    // Gives back the meshes, textures and materials uploaded for this game, for a second game
    // drawn for a while into the same renderer (a watched replay) and then dropped.
    void ReleaseUploads();
    TextureId Texture(const std::string& name);
    // An interface sprite's texture and its 9-slice border; nullptr image when unknown.
    TextureId Sprite(std::string_view name, const ImageData** image);

private:
    MeshId Mesh(const std::string& name);
    MaterialId Material(int index);

    Runtime& runtime_;
    Renderer& renderer_;
    Assets assets_;
    UiBuilder ui_;
    PoseSource poseSource_;
    PoseOverrides poses_;
    int width_ = 1280, height_ = 720;
    RenderFrame frame_;
    std::unordered_map<std::string, MeshId> meshes_;
    std::unordered_map<std::string, TextureId> textures_;
    std::unordered_map<std::string, std::pair<TextureId, const ImageData*>> sprites_;
    struct MaterialSlot {
        MaterialId id;
        uint32_t version = 0;
    };
    std::vector<MaterialSlot> materials_;
};

}  // namespace parkade
