/*
 * Publishes the text widgets and their helpers to scripts, one block for each class. A property
 * with one accessor can only be read, and one with two can also be set. Script names need not
 * match the accessors: preferredWidth is read through PreferredWidth.
 */
#include "binding/binding.h"
#include "engine/canvas/graphics/image.h"
#include "widgets/input/caret_pos_recorder.h"
#include "widgets/input/char_limit.h"
#include "widgets/text/emoji_text.h"
#include "widgets/text/gradient.h"
#include "widgets/text/image_text.h"
#include "widgets/text/shrink_text.h"
#include "widgets/text/text_pic.h"

namespace rivod::binding {

RIVOD_BINDING(EmojiTextWrap) {
    // IsHandleHref is written through SetHandleHref, whereas HrefClickAction is a plain field
    // without a setter.
    Class<EmojiText, engine::Text>(state, "EmojiText")
        .Field<&EmojiText::HrefClickAction>("HrefClickAction")
        .Property<&EmojiText::IsHandleHref, &EmojiText::SetHandleHref>("IsHandleHref")
        .Property<&EmojiText::PreferredWidth>("preferredWidth")
        .Property<&EmojiText::PreferredHeight>("preferredHeight");
}

RIVOD_BINDING(TextPicWrap) {
    Class<TextPic, engine::Text>(state, "TextPic")
        .Function<&TextPic::SetVerticesDirty>("SetVerticesDirty")
        .Function<&TextPic::OnPointerClick>("OnPointerClick")
        .Property<&TextPic::PreferredWidth>("preferredWidth")
        .Property<&TextPic::PreferredHeight>("preferredHeight")
        .Field<&TextPic::onHrefClick>("onHrefClick")
        .Field<&TextPic::luaFunction>("luaFunction");
}

RIVOD_BINDING(ShrinkTextWrap) {
    Class<ShrinkText, engine::Text>(state, "ShrinkText").Property<&ShrinkText::VisibleLines>("VisibleLines");
}

RIVOD_BINDING(GradientWrap) {
    // Both forms of ModifyMesh go under one script name. Overload picks each by its parameter
    // type, since the bare member name would be ambiguous to the compiler.
    Class<Gradient, engine::Component>(state, "Gradient")
        .Function<Overload<engine::Mesh&>(&Gradient::ModifyMesh)>("ModifyMesh")
        .Function<Overload<engine::VertexBuffer&>(&Gradient::ModifyMesh)>("ModifyMesh")
        .Property<&Gradient::Mode, &Gradient::SetMode>("gradientMode")
        .Property<&Gradient::Direction, &Gradient::SetDirection>("gradientDir")
        .Property<&Gradient::OverwritesAllColor, &Gradient::SetOverwriteAllColor>("overwriteAllColor")
        .Property<&Gradient::Vertex1, &Gradient::SetVertex1>("vertex1")
        .Property<&Gradient::Vertex2, &Gradient::SetVertex2>("vertex2");
}

RIVOD_BINDING(UIImageTextWrap) {
    // SetValue is published twice under one name, for text and for an int. A further overload
    // needs its own line here.
    Class<UIImageText, engine::Component>(state, "UIImageText")
        .Function<&UIImageText::SetSprite>("SetSprite")
        .Function<Overload<std::string_view>(&UIImageText::SetValue)>("SetValue")
        .Function<Overload<int>(&UIImageText::SetValue)>("SetValue")
        .Field<&UIImageText::RawImg>("RawImg");
}

RIVOD_BINDING(CaretPosRecorderWrap) {
    Class<CaretPosRecorder, engine::Component>(state, "CaretPosRecorder")
        .Function<&CaretPosRecorder::GetEmojiString>("GetEmojiString")
        .Field<&CaretPosRecorder::caretPosition>("caretPosition");
}

RIVOD_BINDING(UICharLimitWrap) {
    // CharLimit is bound as a data member, so a script that writes it does not pass through
    // SetCharLimit.
    Class<UICharLimit, engine::Component>(state, "UICharLimit")
        .Function<&UICharLimit::SetCharLimit>("SetCharLimit")
        .Function<&UICharLimit::OnEnable>("OnEnable")
        .Field<&UICharLimit::CharLimit>("CharLimit");
}

}  // namespace rivod::binding
