{"name": "Skybox/Gradient", "queue": "Background", "fog": false, "cull": "Off", "depthTest": "Disabled",
 "properties": {"_SkyColor": "#4f9be8", "_HorizonColor": "#d6ecf7", "_GroundColor": "#d6ecf7", "_Height": 0.5}}
---
#fragment
vec4 Shade() {
    float up = SafeNormalize(v_position - u_cameraPosition).y;
    float blend = 1.0 - pow(1.0 - min(abs(up) / max(_Height, 1e-5), 1.0), 2.0);
    return vec4(mix(_HorizonColor.rgb, up > 0.0 ? _SkyColor.rgb : _GroundColor.rgb, blend), 1.0);
}
