// What both stages of every shader start with. The properties are declared after it.
precision highp float;
precision highp int;
precision highp sampler2D;

uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec3 u_cameraPosition;
uniform float u_time;
uniform vec4 u_tint;
uniform vec4 u_lightmapScaleOffset;

vec3 SafeNormalize(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-30));
}
