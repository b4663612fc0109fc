{"name": "Unlit", "tags": {"RenderType": "Opaque"}}
---
#fragment
vec4 Shade() {
    return vec4(BaseColor().rgb, 1.0);
}
