{"name": "Particles/Blended", "base": "Unlit/Transparent", "cull": "Off", "properties": {"_TintColor": "#ffffff"}}
---
#fragment
vec4 Shade() {
    return BaseColor() * _TintColor;
}
