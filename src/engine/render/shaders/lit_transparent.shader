{"name": "Lit/Transparent", "base": "Lit", "queue": "Transparent", "tags": {"RenderType": "Transparent"},
 "blend": "Alpha", "depthWrite": false}
---
#fragment
vec4 Shade() {
    return LitColor(BaseColor());
}
