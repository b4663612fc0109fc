{"name": "Lit", "tags": {"RenderType": "Opaque"}, "properties": {"_EmissionColor": "#000000", "_Rim": 0.15}}
---
#include "lighting.glsl"

#ifdef FRAGMENT
vec4 LitColor(vec4 surface) {
    vec3 normal = Normal();
    vec3 light = Illumination(normal);
#if LOD >= 300
    // Not on the ground, all of which is seen at a glancing angle.
    light *= 1.0 + _Rim * pow(Rim(normal), 3.0) * (1.0 - normal.y * normal.y) * 2.0;
#endif
    return vec4(surface.rgb * light + _EmissionColor.rgb, surface.a);
}
#endif

#fragment
vec4 Shade() {
    return vec4(LitColor(BaseColor()).rgb, 1.0);
}
