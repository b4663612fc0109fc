{"name": "Scene/Hologram", "base": "Lit/Transparent", "blend": "Additive", "properties": {"_Color": "#40c8ff"}}
---
#fragment
vec4 Shade() {
    float lines = 0.5 + 0.5 * sin(v_position.y * 30.0 - u_time * 4.0);
    return vec4(_Color.rgb, _Color.a * (0.2 + 0.2 * lines + 0.6 * Rim(Normal())));
}
