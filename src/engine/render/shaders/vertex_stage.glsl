#define VERTEX

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec2 a_uv2;
#ifdef SKINNED
layout(location = 5) in vec4 a_bones;
layout(location = 6) in vec4 a_weights;
layout(std140) uniform Bones {
    mat4 u_bones[256];
};
#endif

// Later passes and projectors must land on the very depths that the first pass wrote.
invariant gl_Position;
out vec3 v_position;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_uv2;
out vec2 v_local;

// In the world, after skinning.
struct Vertex {
    vec3 position;
    vec3 normal;
    vec4 color;
    vec2 uv;
    vec2 uv2;
    mat4 projection;
};

void Adjust(inout Vertex v);

void main() {
#ifdef SKINNED
    mat4 model = u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
                 u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w;
#else
    mat4 model = u_model;
#endif
    // The cofactors keep a normal upright under uneven scale, and need no inverse.
    vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
    mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
    vec3 normal = SafeNormalize(cofactors * a_normal) * (dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0);

    Vertex v = Vertex((model * vec4(a_position, 1.0)).xyz, normal, a_color * u_tint, a_uv, a_uv2, u_projection);
    Adjust(v);
    gl_Position = v.projection * (u_view * vec4(v.position, 1.0));
    v_position = v.position;
    v_normal = v.normal;
    v_color = v.color;
    v_uv = v.uv;
    v_uv2 = v.uv2;
    v_local = a_position.xy;
}
