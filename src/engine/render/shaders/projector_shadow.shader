{"name": "Projector/Shadow", "blend": "Multiply", "depthWrite": false, "depthOffset": -1,
 "properties": {"_ShadowTex": "clear", "_Strength": 0.4, "_Blur": 1}}
---
#include "effects.glsl"

#fragment
vec4 Shade() {
    return vec4(vec3(1.0 - _Strength * ProjectedAlpha(_ShadowTex, _ShadowTex_TexelSize.xy * _Blur)), 1.0);
}
