#if defined(FRAGMENT) && !defined(EFFECTS_INCLUDED)
#define EFFECTS_INCLUDED

uniform sampler2D u_sceneDepth;
uniform mat4 u_clipToWorld;
uniform mat4 _Projector;

// For an image effect: the point of the world that the picture shows at uv.
vec3 ScenePosition(vec2 uv) {
    vec4 point = u_clipToWorld * vec4(vec3(uv, texture(u_sceneDepth, uv).r) * 2.0 - 1.0, 1.0);
    return point.xyz / point.w;
}

// For a projector's material: this pixel in the projected picture, with z from 0 at the near plane to 1 at its reach.
vec3 ProjectedPoint() {
    vec4 point = _Projector * vec4(v_position, 1.0);
    return point.w > 0.0 ? point.xyz / point.w * 0.5 + 0.5 : vec3(-1.0);
}

// The projected picture's alpha at this pixel, softened over `spread` in texture coordinates.
float ProjectedAlpha(sampler2D picture, vec2 spread) {
    vec3 point = ProjectedPoint();
    if (any(lessThan(point, vec3(-spread, 0.0))) || any(greaterThan(point, 1.0 + vec3(spread, 0.0)))) return 0.0;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 uv = point.xy + vec2(x, y) * spread;
            if (uv == clamp(uv, 0.0, 1.0)) sum += textureLod(picture, uv, 0.0).a;
        }
    }
    return sum / 9.0;
}

#endif
