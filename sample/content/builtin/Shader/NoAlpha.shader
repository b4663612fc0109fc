{"name": "UI/NoAlpha", "base": "UI/Default", "blend": "Premultiplied", "properties": {"_EnableMask": 1}}
---
#fragment
// A render texture's colours are blended already. Without the mask its background shows too.
vec4 Shade() {
    vec4 picture = texture(_MainTex, MainUv());
    return vec4(picture.rgb * v_color.rgb, mix(1.0, picture.a, _EnableMask)) * v_color.a;
}
