{"name": "UI/Gray", "base": "UI/Default", "properties": {"_Gray": 1}}
---
#fragment
vec4 Shade() {
    vec4 color = BaseColor();
    return vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), _Gray), color.a);
}
