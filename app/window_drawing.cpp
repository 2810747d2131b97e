/*
 * Connects the host's assets and interface to a render system that draws through the given
 * renderer. Meshes, textures and sprites are fetched by name through callbacks, and the interface
 * gets its sprites from the render system and fills its draw list in return.
 */
#include "app/window_drawing.h"

#include "app/game_host.h"
#include "app/interpolated_drawing.h"
#include "engine/ui/ui_system.h"

namespace parkade {

RenderSystem& StartDrawing(GameHost& host, Renderer& renderer,
                           std::shared_ptr<const FontSet> fonts) {
    Runtime& rt = host.runtime();
    AssetLibrary& assets = host.assets();
    // These callbacks capture the library by reference, so it must outlive the render system.
    RenderSystem& render = rt.AddSystem<RenderSystem>(
        rt, renderer,
        RenderSystem::Assets{[&assets](std::string_view n) { return assets.Mesh(n); },
                             [&assets](std::string_view n) { return assets.Texture(n); },
                             [&assets](std::string_view n) { return assets.Sprite(n); },
                             [&assets](std::string_view n) { assets.ReleaseTexturePixels(n); },
                             [&assets](std::string_view n) { assets.ReleaseSpritePixels(n); }});
    DrawBodiesBetweenSteps(rt, render);
    if (UiSystem* ui = rt.System<UiSystem>()) {
        ui->SetFonts(std::move(fonts));
        ui->SetSpriteLookup([&render](std::string_view name) -> std::optional<UiSprite> {
            const ImageData* img = nullptr;
            TextureId id = render.Sprite(name, &img);
            // The border comes from the image, so an id alone is not enough to describe a sprite.
            if (!id || !img) return std::nullopt;
            return UiSprite{id, img->border};
        });
        // The renderer asks for the list itself, reusing its items (no per-frame strings).
        ui->buildEachRender = false;
        render.SetUiBuilder([ui](std::vector<UiItem>& out) { ui->BuildDrawList(out); });
    }
    return render;
}

}  // namespace parkade
