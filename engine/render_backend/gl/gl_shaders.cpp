// GLSL for the GL backend, in the subset shared by GLSL 330 core and GLSL ES 300 (the version
// line is added at run time): layout locations on vertex inputs, `in`/`out`, texture(), no
// implicit int/float conversions.
#include "engine/render_backend/gl/gl_program.h"

namespace parkade::gl {

// Places a mesh vertex in the world and on screen and prepares what kLitFragment needs. The normal
// is brought to unit length first, so uShadowNormalBias is a distance in world units whatever
// scale uNormalMatrix carries. Only the shadow lookup uses the shifted point; gl_Position and
// vWorldPos keep the true one, so the bias never moves the drawn surface. Tiling is applied before
// the offset: aUv.x 0.75 with tiling 2 and offset 0.5 gives 2.0. The `out` names and types must
// match kLitFragment's `in` list, or the program will not link.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;     // world to shadow-map texture space
uniform float uShadowNormalBias;
uniform vec4 uUvTransform;      // xy tiling, zw offset
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    // Sampling the shadow map a little off the surface keeps it from shadowing itself.
    vShadowPos = uShadowMatrix * vec4(world.xyz + n * uShadowNormalBias, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Lights a surface with ambient, sun and local lights, then fogs it; unlit materials skip the
// lights but still get fog. Ambient follows n.y: 1 gives pure sky, -1 pure ground, 0 an even mix.
// Back faces flip the normal, so the front winding has to be set for the mesh before drawing. At
// half its range a light keeps (1 - 0.25)^2 = 0.5625, and w = 0 would mean no falloff. A spot's
// inner cosine must exceed its outer one, because smoothstep needs rising edges. SHADOW_TAPS 2
// samples at -0.5 and +0.5 texel, 3 at -1, 0 and +1.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
out vec4 fragColor;

uniform sampler2D uMainTex;     // white when the material has none
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform int uReceiveShadows;

uniform vec3 uSunDir;           // towards the light
uniform vec3 uSunColor;         // colour times intensity; black when off
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec2 uShadowFade;       // distance from the camera where shadows fade out: start, end
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

// Defined per program variant, because a software rasteriser runs every branch and loop of a
// shader whatever its uniforms say: SHADOW_TAPS, the PCF kernel width (0 = no shadows);
// LIGHT_SLOTS, how many local lights are added (unused slots are black); SPOT_LIGHTS, whether
// any of them is a spot (1) or all are points (0); FOG_MODE, FogMode's value. The loops have
// constant bounds, so they unroll.
#if LIGHT_SLOTS > 0
uniform vec4 uLightPos[LIGHT_SLOTS];    // xyz position, w = 1 / range squared
uniform vec4 uLightColor[LIGHT_SLOTS];  // rgb colour times intensity, w = cos of the inner angle
uniform vec4 uLightSpot[LIGHT_SLOTS];   // xyz cone direction, w = cos of the outer angle (-2: point)
#endif

uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;        // start, end, density

float SunVisibility() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if (uReceiveShadows == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Taps one texel apart, centred on the point (an even width samples between texels). Each
    // tap is itself a 2x2 filter, so two by two taps already cover a 3x3 texel tent.
    const float centre = float(SHADOW_TAPS - 1) * 0.5;
    float sum = 0.0;
    for (int y = 0; y < SHADOW_TAPS; ++y)
        for (int x = 0; x < SHADOW_TAPS; ++x) {
            vec2 offset = vec2(float(x) - centre, float(y) - centre) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + offset, p.z));
        }
    float lit = sum / float(SHADOW_TAPS * SHADOW_TAPS);
    float d = distance(vWorldPos, uCameraPos);
    float fade = clamp((d - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 0.001), 0.0, 1.0);
    return mix(mix(1.0, lit, uShadowStrength), 1.0, fade);
#endif
}

float FogAmount(float d) {
#if FOG_MODE == 1
    return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#elif FOG_MODE == 2
    return 1.0 - exp(-uFogParams.z * d);
#elif FOG_MODE == 3
    float t = uFogParams.z * d;
    return 1.0 - exp(-t * t);
#else
    return 0.0;
#endif
}

void main() {
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
    vec3 color;
    if (uUnlit == 1) {
        color = base.rgb + uEmissive;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float ndl = max(dot(n, uSunDir), 0.0);
        if (ndl > 0.0) light += uSunColor * ndl * SunVisibility();
#if LIGHT_SLOTS > 0
        for (int i = 0; i < LIGHT_SLOTS; ++i) {
            vec3 toLight = uLightPos[i].xyz - vWorldPos;
            float d2 = dot(toLight, toLight);
            // The cosines below take the unnormalised vector and this once, in scalars.
            float invD = inversesqrt(max(d2, 1e-8));
            // (1 - (d / range)^2)^2, fading to nothing at the range.
            float att = 1.0 - min(d2 * uLightPos[i].w, 1.0);
            att *= att;
#if SPOT_LIGHTS
            if (uLightSpot[i].w > -1.5)
                att *= smoothstep(uLightSpot[i].w, uLightColor[i].w,
                                  -dot(toLight, uLightSpot[i].xyz) * invD);
#endif
            // Square root of the cosine: pools of light on the ground read even at grazing
            // angles, as headlights and lamp posts should at night.
            light += uLightColor[i].rgb * (att * sqrt(max(dot(n, toLight) * invD, 0.0)));
        }
#endif
        color = base.rgb * light + uEmissive;
    }
#if FOG_MODE != 0
    color = mix(color, uFogColor, FogAmount(distance(vWorldPos, uCameraPos)));
#endif
    fragColor = vec4(color, base.a);
}
)";

// Projects a vertex into the light's view for the shadow map. It reads position alone, at the same
// location 0 as kLitVertex, so a vertex array laid out for the lit program serves here too. The
// product applies uModel first and then uLightViewProj. uModel has to be the matrix the lit pass
// uses for the same object, otherwise the shadow separates from its caster. No bias is added at
// this stage: kLitVertex shifts the lookup point instead.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Writes no colour, because the target made by Framebuffer::EnsureShadow has only a depth
// attachment; the rasteriser stores the fragment's depth by itself. The empty main is still
// needed, since an OpenGL ES program does not link without a fragment shader. Nothing is discarded
// and no texture is read, so a mesh drawn with this casts the shadow of its full triangles, even
// where its texture is transparent.
const char* const kDepthFragment = R"(
void main() {}
)";

// The textured sky is a sphere of directions around the camera (see sky_dome.h) pinned to the
// far plane, its texture coordinates given per vertex. The gradient is one triangle that covers
// the screen at the far plane: the view ray's two ends lie on planes of constant depth, so their
// difference is linear across the screen: worked out per vertex, it interpolates exactly.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform mat4 uSkyViewProj;      // the camera's rotation and projection, without its position
out vec3 vDir;
#if SKY_TEXTURE
layout(location = 0) in vec3 aDir;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vDir = aDir;
    vUv = aUv;
    gl_Position = (uSkyViewProj * vec4(aDir, 1.0)).xyww;
}
#else
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
#endif
)";

// SKY_TEXTURE (1: the texture, 0: the gradient) and SKY_STARS are defined per program variant:
// a software rasteriser would run every branch.
const char* const kSkyFragment = R"(
in vec3 vDir;
#if SKY_TEXTURE
in vec2 vUv;
#endif
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform sampler2D uSkyTex;
uniform vec3 uSunDir;           // towards the sun
uniform vec3 uSunColor;         // black: no sun
uniform vec2 uSunDisc;          // cosines of the disc's outer and inner edge angles
uniform float uStars;
uniform vec3 uFogColor;
uniform float uHorizonFog;

void main() {
    vec3 dir = normalize(vDir);
    float y = dir.y;
#if SKY_TEXTURE
    // Level 0 only: the wrap of the horizon angle would otherwise pick a tiny mip level
    // along one column and draw a seam.
    vec3 c = textureLod(uSkyTex, vUv, 0.0).rgb;
#else
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(max(y, 0.0), 0.55))
                      : mix(uHorizon, uGround, clamp(pow(max(-y, 0.0), 0.35), 0.0, 1.0));
#endif
#if SKY_STARS
    if (y > 0.0) {
        vec3 cell = floor(dir * 220.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 45.164))) * 43758.5453);
        float twinkle = fract(h * 37.0);
        c += vec3(step(0.9965, h) * uStars * (0.5 + 0.5 * twinkle) * smoothstep(0.02, 0.25, y));
    }
#endif
    // The glow's powers (48 and 6) by repeated squaring: cheaper than pow() per pixel.
    float cosA = dot(dir, uSunDir);
    float g = max(cosA, 0.0);
    float g6 = g * g * g;
    g6 *= g6;
    float g48 = g6 * g6;
    g48 *= g48;
    g48 *= g48;
    float disc = smoothstep(uSunDisc.x, uSunDisc.y, cosA);
    c += uSunColor * (disc + 0.3 * g48 + 0.12 * g6) * smoothstep(-0.03, 0.02, y);
    c = mix(c, uFogColor, uHorizonFog * (1.0 - smoothstep(0.0, 0.28, y)));
    fragColor = vec4(c, 1.0);
}
)";

// One triangle over the whole target (the edge-smoothing pass draws with it).
const char* const kCompositeVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Maps interface pixels to clip space, with the origin at the bottom left and y upwards. On a 1920
// by 1080 screen the point (960, 270) becomes (0, -0.5): centred across and a quarter of the way
// up. UiPass::Submit sets uScreen from the width and height it is given. Rotation and cropping
// were already applied to aPos on the CPU, so no matrix is needed. The three locations must agree
// with the attribute pointers set in UiPass::Init, where the colour bytes are declared as
// normalised and so arrive here as 0 to 1.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace parkade::gl
