// GLSL for the GL backend, in the subset shared by GLSL 330 core and GLSL ES 300 (the version
// line is added at run time): layout locations on vertex inputs, `in`/`out`, texture(), no
// implicit int/float conversions.
#include "engine/render/gl/gl_program.h"

namespace parkade::gl {

// The normal is made unit length before the shadow lookup uses it, so uShadowNormalBias is a
// distance in world units even when uNormalMatrix scales. Only vShadowPos is shifted; gl_Position
// keeps the true surface point. vShadowPos stays undivided here, and the fragment shader divides
// by w per pixel. With tiling (2, 2) and offset (0.5, 0), the coordinate (0.25, 1) becomes (1, 2).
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

// Points outside the shadow map count as lit. With fade from 40 to 50, strength 0.8 and full
// shade, a point 45 away gets mix(0.2, 1, 0.5) = 0.6. Light falloff is (1 - x²)², which reaches
// zero at the range: at half range it is 0.75² = 0.5625. No cosine is below -1, so -2 can mark a
// point light and the -1.5 test skips the cone. uLightCount must not exceed 8, the array size.
// Back faces flip the normal so both sides are lit. Fog is mixed in last, over emissive and unlit
// colour too, and leaves alpha alone.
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

uniform int uLightCount;
uniform vec4 uLightPos[8];      // xyz position, w = 1 / range
uniform vec4 uLightColor[8];    // rgb colour times intensity, w = cos of the spot's inner angle
uniform vec4 uLightSpot[8];     // xyz cone direction, w = cos of the outer angle (-2: point)

uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;        // start, end, density

// SHADOW_TAPS (the PCF kernel width, 0 = no shadows) is defined per program variant, so the
// kernel loop has constant bounds and unrolls.
float SunVisibility() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if (uReceiveShadows == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    const int r = SHADOW_TAPS / 2;
    float sum = 0.0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    float lit = sum / float(SHADOW_TAPS * SHADOW_TAPS);
    float d = distance(vWorldPos, uCameraPos);
    float fade = clamp((d - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 0.001), 0.0, 1.0);
    return mix(mix(1.0, lit, uShadowStrength), 1.0, fade);
#endif
}

float FogAmount(float d) {
    if (uFogMode == 1) return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * d);
    if (uFogMode == 3) { float t = uFogParams.z * d; return 1.0 - exp(-t * t); }
    return 0.0;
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
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight = uLightPos[i].xyz - vWorldPos;
            float dist = length(toLight);
            vec3 l = toLight / max(dist, 0.0001);
            float x = clamp(dist * uLightPos[i].w, 0.0, 1.0);
            float att = (1.0 - x * x);
            att *= att;
            if (uLightSpot[i].w > -1.5)
                att *= smoothstep(uLightSpot[i].w, uLightColor[i].w, dot(-l, uLightSpot[i].xyz));
            // Square root of the cosine: pools of light on the ground read even at grazing
            // angles, as headlights and lamp posts should at night.
            light += uLightColor[i].rgb * att * sqrt(max(dot(n, l), 0.0));
        }
        color = base.rgb * light + uEmissive;
    }
    color = mix(color, uFogColor, FogAmount(distance(vWorldPos, uCameraPos)));
    fragColor = vec4(color, base.a);
}
)";

// Draws casters from the light's view. Position sits at location 0 as in kLitVertex, so the same
// vertex layout can feed both programs. No bias is applied here: kLitVertex shifts the lookup
// point instead, and biasing both would push shadows further from their casters.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written by the pipeline without any shader output, so the body is empty and a target
// without a colour attachment is enough. No texture is read, so a transparent part of a triangle
// writes depth like a solid one.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle that covers the screen at the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojecting the pixel at the near and far planes and subtracting cancels the camera position,
// leaving the view direction. In texture mode +z maps to u = 0.5, +x to 0.75, and straight up to v
// = 0. The gradient splits at y = 0 because pow needs a base that is not negative. Stars light the
// grid cells whose hash is at least 0.9965. A uSunSize of 1 gives a disc 0.9 degrees in radius, at
// full strength inside 0.72; uSunDir must be unit length for this. Horizon fog comes last, so it
// also veils the sun and stars, and is gone by y = 0.28.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform int uSkyMode;           // 0 gradient, 1 texture
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform sampler2D uSkyTex;
uniform vec3 uSunDir;           // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uStars;
uniform vec3 uFogColor;
uniform float uHorizonFog;

const float PI = 3.14159265;

void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c;
    if (uSkyMode == 1) {
        vec2 uv = vec2(atan(dir.x, dir.z) / (2.0 * PI) + 0.5, acos(clamp(y, -1.0, 1.0)) / PI);
        // Level 0 only: the wrap of the horizon angle would otherwise pick a tiny mip level
        // along one column and draw a seam.
        c = textureLod(uSkyTex, uv, 0.0).rgb;
    } else if (y >= 0.0) {
        c = mix(uHorizon, uZenith, pow(y, 0.55));
    } else {
        c = mix(uHorizon, uGround, clamp(pow(-y, 0.35), 0.0, 1.0));
    }
    if (uStars > 0.0 && y > 0.0) {
        vec3 cell = floor(dir * 220.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 45.164))) * 43758.5453);
        float twinkle = fract(h * 37.0);
        c += vec3(step(0.9965, h) * uStars * (0.5 + 0.5 * twinkle) * smoothstep(0.02, 0.25, y));
    }
    if (uSunSize > 0.0) {
        float cosA = dot(dir, uSunDir);
        float r = radians(0.9 * uSunSize);
        float disc = smoothstep(cos(r), cos(r * 0.8), cosA);
        float glow = 0.3 * pow(max(cosA, 0.0), 48.0) + 0.12 * pow(max(cosA, 0.0), 6.0);
        c += uSunColor * (disc + glow) * smoothstep(-0.03, 0.02, y);
    }
    c = mix(c, uFogColor, uHorizonFog * (1.0 - smoothstep(0.0, 0.28, y)));
    fragColor = vec4(c, 1.0);
}
)";

// Maps pixels to clip space without flipping y: on an 800 by 600 screen (0, 0) goes to (-1, -1),
// the bottom left of the framebuffer, (400, 300) to the centre and (800, 600) to (1, 1). Both
// parts of uScreen must be non-zero.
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

// The tint multiplies alpha as well as colour, so a white texel with coverage 0.5 under a tint of
// alpha 0.8 gives the tint's colour at alpha 0.4.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace parkade::gl
