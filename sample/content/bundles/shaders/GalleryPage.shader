{"name": "Gallery/Page", "base": "Unlit", "properties": {"_EmissionColor": "#000000", "_Gray": 0}}
---
#fragment
// A framed portrait, which lies in the shade until the emission colour lights it.
vec4 Shade() {
    vec2 fromMiddle = abs(v_uv - 0.5);
    vec4 portrait = texture(_MainTex, (v_uv - 0.5) * 1.2 + 0.5);
    vec3 color = mix(vec3(1.0, 0.96, 0.88), portrait.rgb, portrait.a * step(max(fromMiddle.x, fromMiddle.y), 0.415));
    color = mix(color, vec3(0.72, 0.54, 0.34), step(0.45, max(fromMiddle.x, fromMiddle.y)));
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), _Gray);
    return vec4(color * (0.5 + _EmissionColor.rgb), 1.0);
}
