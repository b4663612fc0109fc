/*
 * Registers what a canvas can draw: the Graphic base, images, text, masks and mesh effects. Image,
 * RawImage and Text extend Graphic, so colour, material, raycast and masking settings are bound
 * once and inherited. Masks and mesh effects are components of their own beside a graphic and
 * extend CanvasComponent instead.
 */
#include "binding/binding.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/canvas/graphics/mesh_effects.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace rivod::binding {

using namespace engine;

RIVOD_BINDING(HostEngine_UI_GraphicWrap) {
    // The SetDirty functions let a script ask for a rebuild by hand. mainTexture and canvas are
    // read only here; a derived class that lets scripts choose its picture binds its own property,
    // as Image does with sprite and RawImage with texture.
    Class<Graphic, CanvasComponent>(state, "HostEngine.UI.Graphic")
        .Function<&Graphic::CrossFadeTint>("CrossFadeTint")
        .Function<&Graphic::SetAllDirty>("SetAllDirty")
        .Function<&Graphic::SetVerticesDirty>("SetVerticesDirty")
        .Function<&Graphic::SetNativeSize>("SetNativeSize")
        .Property<&Graphic::GetColor, &Graphic::SetColor>("color")
        .Property<&Graphic::GetMaterial, &Graphic::SetMaterial>("material")
        .Property<&Graphic::MainTexture>("mainTexture")
        .Property<&Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget>("raycastTarget")
        .Property<&Graphic::IsMaskable, &Graphic::SetMaskable>("maskable")
        .Property<&Graphic::GetCanvas>("canvas");
    Class<Mask, CanvasComponent>(state, "HostEngine.UI.Mask")
        .Property<&Mask::ShowsMaskGraphic, &Mask::SetShowMaskGraphic>("showMaskGraphic");
    // Bound without members of its own, so scripts can name the type and use what it inherits,
    // such as rectTransform. MeshEffect below is the same and serves as the base of Shadow.
    Class<RectMask2D, CanvasComponent>(state, "HostEngine.UI.RectMask2D");
    Class<MeshEffect, CanvasComponent>(state, "HostEngine.UI.MeshEffect");
    Class<Shadow, MeshEffect>(state, "HostEngine.UI.Shadow")
        .Property<&Shadow::EffectColor, &Shadow::SetEffectColor>("effectColor")
        .Property<&Shadow::EffectDistance, &Shadow::SetEffectDistance>("effectDistance");
    // Adds nothing to Shadow: effectColor and effectDistance reach scripts by inheritance, so a
    // change to those two bindings affects both effects.
    Class<Outline, Shadow>(state, "HostEngine.UI.Outline");
}

RIVOD_BINDING(HostEngine_UI_ImageWrap) {
    // ImageType is the type behind the type property of Image, and FillMethod the one behind
    // fillMethod.
    Enum<ImageType>(state, "HostEngine.UI.ImageType").Named();
    Enum<FillMethod>(state, "HostEngine.UI.FillMethod").Named();
    // The two halves of overrideSprite are not a matching pair: it reads ActiveSprite but writes
    // SetOverrideSprite. Do not count on reading back exactly what was assigned. The plain sprite
    // property is separate and has its own getter and setter.
    Class<Image, Graphic>(state, "HostEngine.UI.Image")
        .Property<&Image::GetSprite, &Image::SetSprite>("sprite")
        .Property<&Image::ActiveSprite, &Image::SetOverrideSprite>("overrideSprite")
        .Property<&Image::GetImageType, &Image::SetImageType>("type")
        .Property<&Image::PreservesAspect, &Image::SetPreserveAspect>("preserveAspect")
        .Property<&Image::GetFillMethod, &Image::SetFillMethod>("fillMethod")
        .Property<&Image::FillAmount, &Image::SetFillAmount>("fillAmount")
        .Property<&Image::FillsClockwise, &Image::SetFillClockwise>("fillClockwise")
        .Property<&Image::FillOrigin, &Image::SetFillOrigin>("fillOrigin");
    // Takes a texture directly, together with a UV rectangle, where Image takes a sprite. Neither
    // class extends the other, so a script cannot pass one where the other is expected.
    Class<RawImage, Graphic>(state, "HostEngine.UI.RawImage")
        .Property<&RawImage::GetTexture, &RawImage::SetTexture>("texture")
        .Property<&RawImage::UvRect, &RawImage::SetUvRect>("uvRect");
}

// The four enums are bound first, then Font, then the Text class whose properties use them.
RIVOD_BINDING(HostEngine_UI_TextWrap) {
    Enum<TextAnchor>(state, "HostEngine.TextAnchor").Named();
    Enum<FontStyle>(state, "HostEngine.FontStyle").Named();
    Enum<HorizontalWrap>(state, "HostEngine.HorizontalWrap").Named();
    Enum<VerticalWrap>(state, "HostEngine.VerticalWrap").Named();
    // The script name differs from the engine's: HasCharacter calls HasGlyph.
    Class<Font>(state, "HostEngine.Font").Function<&Font::HasGlyph>("HasCharacter");
    // preferredWidth and preferredHeight have no setters, as they are results a layout can ask
    // for. The best fit settings are three independent properties: the switch and its lower and
    // upper size, each assigned by its own setter.
    Class<Text, Graphic>(state, "HostEngine.UI.Text")
        .Property<&Text::GetText, &Text::SetText>("text")
        .Property<&Text::GetFont, &Text::SetFont>("font")
        .Property<&Text::FontSize, &Text::SetFontSize>("fontSize")
        .Property<&Text::GetFontStyle, &Text::SetFontStyle>("fontStyle")
        .Property<&Text::LineSpacing, &Text::SetLineSpacing>("lineSpacing")
        .Property<&Text::SupportsRichText, &Text::SetSupportRichText>("supportRichText")
        .Property<&Text::Alignment, &Text::SetAlignment>("alignment")
        .Property<&Text::HorizontalOverflow, &Text::SetHorizontalOverflow>("horizontalOverflow")
        .Property<&Text::VerticalOverflow, &Text::SetVerticalOverflow>("verticalOverflow")
        .Property<&Text::IsBestFit, &Text::SetBestFit>("bestFit")
        .Property<&Text::BestFitMinSize, &Text::SetBestFitMinSize>("bestFitMinSize")
        .Property<&Text::BestFitMaxSize, &Text::SetBestFitMaxSize>("bestFitMaxSize")
        .Property<&Text::PreferredWidth>("preferredWidth")
        .Property<&Text::PreferredHeight>("preferredHeight");
}

}  // namespace rivod::binding
