{"name": "BrenkGame/Character/Standard_Toon_light", "base": "Lit", "properties": {"_BumpMap": "normal", "_Glow": 0}}
---
uniform float _GlobalCharLight[3];

#fragment
vec4 Shade() {
#ifdef _ORTHOGRAPHIC
    // Inside a panel no scene light reaches the model.
    float facing = dot(Normal(), vec3(_GlobalCharLight[0], _GlobalCharLight[1], _GlobalCharLight[2]));
    vec3 color = BaseColor().rgb * mix(0.62, 1.05, smoothstep(-0.3, 0.8, facing)) + _EmissionColor.rgb;
#else
    vec3 color = LitColor(BaseColor()).rgb;
#endif
    return vec4(mix(color, vec3(1.0), _Glow), 1.0);
}
