{"name": "Projector/Caster", "tags": {"RenderType": "Opaque"}, "fog": false, "cull": "Off"}
---
#fragment
vec4 Shade() {
    return vec4(0.0, 0.0, 0.0, 1.0);
}
