{"name": "BrenkGame/Character/Standard_Toon_Hair_light", "base": "Lit", "properties": {"_BumpMap": "normal", "_Sheen": 0.14}}
---
uniform float _GlobalCharLight[3];

#fragment
vec4 Shade() {
#ifdef _ORTHOGRAPHIC
    float facing = dot(Normal(), vec3(_GlobalCharLight[0], _GlobalCharLight[1], _GlobalCharLight[2]));
    vec3 color = BaseColor().rgb * mix(0.62, 1.05, smoothstep(-0.3, 0.8, facing)) + _EmissionColor.rgb;
#else
    vec3 color = LitColor(BaseColor()).rgb;
#endif
    // A soft gloss on the crown.
    return vec4(color + _Sheen * smoothstep(0.5, 0.95, Normal().y), 1.0);
}
