{"name": "UI/Emoji", "base": "UI/Default", "properties": {"_EmojiTex": "clear"}}
---
#fragment
// Glyphs have no second texture coordinate. A picture keeps its own colours, and only fades with the text.
vec4 Shade() {
    vec4 picture = texture(_EmojiTex, v_uv2);
    return v_uv2 != vec2(0.0) ? vec4(picture.rgb, picture.a * v_color.a) : BaseColor();
}
