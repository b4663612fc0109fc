{"name": "Scene/GroundShadow", "base": "Projector/Shadow", "properties": {"_shadowfactor": 0.338, "_bulerWidth": 1}}
---
#fragment
vec4 Shade() {
    return vec4(vec3(1.0 - _shadowfactor * ProjectedAlpha(_ShadowTex, _ShadowTex_TexelSize.xy * _bulerWidth)), 1.0);
}
