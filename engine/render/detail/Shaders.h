#pragma once

// The renderer's GLSL 330 programs. Not API.
//   - mesh: instanced primitives; per instance a model matrix, its normal matrix, colour, emission
//     and smoothness; lit by one directional light plus ambient, with a highlight, then fogged by
//     the depth in front of the camera exactly as RenderSettings::FogAmount says;
//   - lines: debug lines with a colour per vertex;
//   - ui: UI vertices through a projection (screen pixels to clip space, or a camera's view and
//     projection for the world mesh), coloured by the font atlas (white, its coverage as alpha)
//     or by the draw's picture, as each vertex says.

namespace Engine::detail {

inline constexpr const char* meshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec4 vWorld;           // xyz the position, w the depth in front of the camera
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;   // rgb the emission, a the smoothness
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = vec4(world.xyz, -(uView * world).z);
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColor = iColor;
    vEmission = vec4(iEmission.rgb, iParams.x);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* meshFragmentShader = R"(#version 330 core
in vec4 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFog;         // start, end, density
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld.xyz);
    vec3 halfway = normalize(uToLight + toEye);
    float smoothness = vEmission.a;
    float shininess = mix(4.0, 96.0, smoothness);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * smoothness * 0.5 : 0.0;
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight + vEmission.rgb;
    float d = max(vWorld.w, 0.0);
    float visible = 1.0;
    if (uFogMode == 1) {
        float span = uFog.y - uFog.x;
        visible = span <= 0.0 ? (d < uFog.y ? 1.0 : 0.0) : (uFog.y - d) / span;
    } else if (uFogMode == 2) {
        visible = exp(-uFog.z * d);
    } else if (uFogMode == 3) {
        float scaled = uFog.z * d;
        visible = exp(-scaled * scaled);
    }
    float fog = 1.0 - clamp(visible, 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

inline constexpr const char* lineVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* lineFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

inline constexpr const char* uiVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFromPicture;
uniform mat4 uProjection;
out vec2 vUv;
flat out vec4 vColor;
flat out float vFromPicture;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFromPicture = aFromPicture;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Every shape the UI emits has one colour and reads one texture, so both are flat; the choice of
// texture is then the same over each 2 x 2 block of pixels, where the texture's level of detail
// is worked out.
inline constexpr const char* uiFragmentShader = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in float vFromPicture;
uniform sampler2D uAtlas;
uniform sampler2D uPicture;
out vec4 outColor;
void main() {
    vec4 texel;
    if (vFromPicture > 0.5) {
        texel = texture(uPicture, vUv);
    } else {
        texel = texture(uAtlas, vUv);
    }
    outColor = vColor * texel;
}
)";

}  // namespace Engine::detail
