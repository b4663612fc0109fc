{"name": "Hidden/Error", "tags": {"RenderType": "Opaque"}, "fog": false, "cull": "Off"}
---
#fragment
vec4 Shade() {
    return vec4(1.0, 0.0, 1.0, 1.0);
}
