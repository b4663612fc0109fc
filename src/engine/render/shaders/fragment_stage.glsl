#define FRAGMENT

uniform vec4 u_clipRect;
// The mode, start, end and density.
uniform vec4 u_fog;
uniform vec3 u_fogColor;

in vec3 v_position;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_uv2;
in vec2 v_local;
out vec4 o_color;

vec2 MainUv() {
    return v_uv * _MainTex_ST.xy + _MainTex_ST.zw;
}

vec4 BaseColor() {
    return texture(_MainTex, MainUv()) * _Color * v_color;
}

float FogVisibility(float away) {
    if (u_fog.x < 1.5) return clamp((u_fog.z - away) / max(u_fog.z - u_fog.y, 1e-5), 0.0, 1.0);
    float thickness = max(u_fog.w, 0.0) * away;
    return exp(u_fog.x < 2.5 ? -thickness : -thickness * thickness);
}

vec4 Shade();

void main() {
    o_color = Shade();
#ifdef RECT_CLIP
    if (any(lessThan(v_local, u_clipRect.xy)) || any(greaterThanEqual(v_local, u_clipRect.zw))) discard;
#endif
#ifdef ALPHA_CLIP
    if (o_color.a < 0.001) discard;
#endif
#ifdef FOG
    o_color.rgb = mix(u_fogColor, o_color.rgb, FogVisibility(distance(v_position, u_cameraPosition)));
#endif
}
