{"name": "BrenkGame/Efx/RapidBlurEffect", "properties": {"_DownSampleValue": 0}, "passes": [{}, {}, {}]}
---
#fragment
vec3 Pair(vec2 offset) {
    offset *= _MainTex_TexelSize.xy;
    return texture(_MainTex, v_uv + offset).rgb + texture(_MainTex, v_uv - offset).rgb;
}

// Pass 0 softens, pass 1 blurs vertically and pass 2 horizontally.
vec4 Shade() {
#if PASS == 0
    return vec4((Pair(vec2(0.5, 0.5)) + Pair(vec2(0.5, -0.5))) / 4.0, 1.0);
#else
    vec2 along = (PASS == 1 ? vec2(0.0, 1.0) : vec2(1.0, 0.0)) * _DownSampleValue;
    vec3 middle = texture(_MainTex, v_uv).rgb;
    return vec4(middle * 0.24 + Pair(along) * 0.2 + Pair(along * 2.0) * 0.12 + Pair(along * 3.0) * 0.06, 1.0);
#endif
}
