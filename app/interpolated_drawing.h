#pragma once
// Moving bodies drawn between their last two physics steps: the render system asks the physics
// worlds of the running scenes, once per frame, where each dynamic body is drawn, so that the
// cars (and what rides on them) move smoothly at any display rate. Only drawing changes.
namespace parkade {

class RenderSystem;
class Runtime;

void DrawBodiesBetweenSteps(Runtime& runtime, RenderSystem& render);

}  // namespace parkade
