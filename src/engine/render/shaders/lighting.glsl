#if defined(FRAGMENT) && !defined(LIGHTING_INCLUDED)
#define LIGHTING_INCLUDED

uniform vec3 u_ambient;
// Towards the lights. An unused one is black.
uniform vec3 u_lightDirections[3];
uniform vec3 u_lightColors[3];
uniform sampler2D u_lightmap;
uniform sampler2D u_lightmapDirection;

// Leaves room for the ambient colour, so that a face turned to a white light of intensity 1 does not burn out.
const float kDirectShare = 0.62;

vec3 Normal() {
    return SafeNormalize(gl_FrontFacing ? v_normal : -v_normal);
}

vec3 ToCamera() {
    return SafeNormalize(u_cameraPosition - v_position);
}

// 0 where a surface faces the camera, 1 at its outline.
float Rim(vec3 normal) {
    return 1.0 - clamp(dot(normal, ToCamera()), 0.0, 1.0);
}

// All the light that falls on the surface.
vec3 Illumination(vec3 normal) {
#ifdef LIGHTMAP
    vec2 uv = v_uv2 * u_lightmapScaleOffset.xy + u_lightmapScaleOffset.zw;
    vec3 light = texture(u_lightmap, uv).rgb * 2.0;
#ifdef DIRECTIONAL_LIGHTMAP
    light *= dot(normal, texture(u_lightmapDirection, uv).xyz - 0.5) + 0.5;
#endif
#else
    // More of it comes from the sky than from the ground, which keeps shapes readable in the shade.
    vec3 light = u_ambient * (1.0 + 0.15 * normal.y);
    for (int i = 0; i < 3; ++i) {
        float facing = dot(normal, u_lightDirections[i]);
        light += u_lightColors[i] * kDirectShare * clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    }
#endif
    return light;
}

#endif
