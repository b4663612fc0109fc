{"name": "Scene/UnderWaterFog",
 "properties": {"_FogColor": "#1f7aa8", "_Height": 0, "_HeightDensity": 0.1, "_StartDistance": 0}}
---
#include "effects.glsl"

#fragment
// The fog thickens with the length of the line of sight that lies below the surface.
vec4 Shade() {
    vec3 point = ScenePosition(v_uv);
    float low = min(point.y, u_cameraPosition.y);
    float submerged = clamp((_Height - low) / max(abs(point.y - u_cameraPosition.y), 1e-4), 0.0, 1.0);
    float water = max(distance(point, u_cameraPosition) * submerged - _StartDistance, 0.0);
    vec4 color = texture(_MainTex, v_uv);
    return vec4(mix(color.rgb, _FogColor.rgb, _FogColor.a * (1.0 - exp(-water * _HeightDensity))), color.a);
}
