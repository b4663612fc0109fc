{"name": "UI/MaskReveal", "base": "UI/Default", "properties": {"_MaskTex": "gray", "_Progress": 0}}
---
#fragment
// The picture dissolves as the progress runs from 0 to 1, first where the mask is dark.
vec4 Shade() {
    const float kEdge = 0.1;
    float left = clamp((texture(_MaskTex, v_uv).r + kEdge - _Progress * (1.0 + kEdge)) / kEdge, 0.0, 1.0);
    return BaseColor() * vec4(1.0, 1.0, 1.0, left);
}
