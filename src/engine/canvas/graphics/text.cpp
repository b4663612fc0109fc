/*
 * Turns a string and its settings into a mesh of glyph quads and into preferred sizes for layout.
 * Setters go through Change, which marks layout and vertices dirty; the later rebuild calls
 * OnPopulateMesh, which runs the generator in pixels and scales the result back to canvas units.
 * Beside that runs the memory account: SetText or OnEnable reserves room for the coming mesh, and
 * Rebuild or OnDisable gives it back. While enabled, the text is listed with TextWatcher, which
 * compares the font generation recorded by Generate and adjusts the density used in a world-space
 * canvas.
 */
#include "engine/canvas/graphics/text.h"

#include "base/utf16.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/text_watcher.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace rivod::engine {

RIVOD_COMPONENT(Text, "HostEngine.UI.Text");

void Text::Describe(Fields<Text>& fields) {
    fields.Include<Graphic>()
        .Add("text", &Text::m_text)
        .Add("font", &Text::m_font)
        .Add("fontSize", &Text::m_fontSize)
        .Add("fontStyle", &Text::m_fontStyle)
        .Add("lineSpacing", &Text::m_lineSpacing)
        .Add("richText", &Text::m_richText)
        .Add("alignment", &Text::m_alignment)
        .Add("horizontalOverflow", &Text::m_horizontalOverflow)
        .Add("verticalOverflow", &Text::m_verticalOverflow)
        .Add("bestFit", &Text::m_bestFit)
        .Add("minSize", &Text::m_minSize)
        .Add("maxSize", &Text::m_maxSize)
        .Method("SetText", &Text::SetText);
}

// An equal value returns early and so costs no rebuild. A real change dirties the layout as well
// as the mesh, since the preferred sizes are computed from the same fields.
template <class Value>
void Text::Change(Value& field, Value value) {
    if (field == value) return;
    field = std::move(value);
    SetLayoutDirty();
    SetVerticesDirty();
}

// The charge and the admission can both throw, so they are taken before any member changes, and a
// refused text leaves the old one in place.
void Text::SetText(std::string text) {
    // The generator makes four vertices for each unit, which the canvas copies into its batch and onto the device.
    HostMemory::Charge charge = HostMemory::Take(TextCost(text.size()));
    // What a script sets is weighed; a text that the rebuild will not change is no more work, and the client's own
    // texts, such as the log's, are its own.
    ProcessMemory::Reservation mesh;
    // Must be compared before the text is moved into the member below.
    const bool changed = text != m_text;
    if (!changed) {
        // Takes the pending reservation out of the member, so that the assignment at the end puts
        // it back instead of dropping it.
        mesh = std::move(m_meshToMake);
    } else if (ProcessMemory::InScriptCall()) {
        mesh = ProcessMemory::Admit(MeshBytes(text));
    }
    Change(m_text, std::move(text));
    m_textCharge = std::move(charge);
    if (changed) m_meshMade = false;
    // A text that is off rebuilds nothing until it is switched on, which counts its mesh again.
    m_meshToMake = IsActiveAndEnabled() ? std::move(mesh) : ProcessMemory::Reservation();
}

std::size_t Text::MeshBytes(std::string_view text) {
    // The extra unit covers the generator's last quad, which OnPopulateMesh leaves out. So "abc"
    // counts as 4 units and an empty text as 1.
    return (static_cast<std::size_t>(base::Utf16Length(text)) + 1) * kMeshBytesPerUnit;
}

std::shared_ptr<Font> Text::GetFont() const {
    return IsAlive(m_font) ? m_font : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    Change(m_font, std::move(font));
}

void Text::SetFontSize(int size) {
    Change(m_fontSize, size);
}

void Text::SetFontStyle(FontStyle style) {
    Change(m_fontStyle, style);
}

void Text::SetLineSpacing(float spacing) {
    if (AcceptsFinite(Name(), "line spacing", spacing)) Change(m_lineSpacing, spacing);
}

void Text::SetSupportRichText(bool support) {
    Change(m_richText, support);
}

void Text::SetAlignment(TextAnchor alignment) {
    Change(m_alignment, alignment);
}

void Text::SetHorizontalOverflow(HorizontalWrap mode) {
    Change(m_horizontalOverflow, mode);
}

void Text::SetVerticalOverflow(VerticalWrap mode) {
    Change(m_verticalOverflow, mode);
}

void Text::SetBestFit(bool bestFit) {
    Change(m_bestFit, bestFit);
}

void Text::SetBestFitMinSize(int size) {
    Change(m_minSize, size);
}

void Text::SetBestFitMaxSize(int size) {
    Change(m_maxSize, size);
}

float Text::PreferredWidth() const {
    TextSettings settings = GenerationSettings({});
    // At a scale of 1 the generator's pixels are canvas units, so the result does not depend on
    // the canvas's scale.
    settings.scaleFactor = 1;
    return TextGenerator::PreferredWidth(ShownText(), settings);
}

float Text::PreferredHeight() const {
    // The present width is passed because wrapping at it decides the number of lines.
    TextSettings settings = GenerationSettings({GetRectTransform()->Size().x, 0});
    settings.scaleFactor = 1;
    return TextGenerator::PreferredHeight(ShownText(), settings);
}

float Text::PreferredSize(Axis axis) const {
    return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight();
}

float Text::PixelsPerUnit() const {
    const Handle<Canvas> canvas = GetCanvas();
    // A scale factor of 2 and a density of 1.5 give 3 in the world; on other canvases the density
    // is ignored and the result is 2.
    return canvas ? canvas->ScaleFactor() * (m_inWorld ? m_worldDensity : 1) : 1;
}

TextSettings Text::GenerationSettings(Vector2 extents) const {
    return {.font = GetFont(),
            .color = GetColor(),
            .fontSize = m_fontSize,
            .fontStyle = m_fontStyle,
            .lineSpacing = m_lineSpacing,
            .richText = m_richText,
            .alignment = m_alignment,
            .horizontalOverflow = m_horizontalOverflow,
            .verticalOverflow = m_verticalOverflow,
            .bestFit = m_bestFit,
            .minSize = m_minSize,
            .maxSize = m_maxSize,
            .extents = extents,
            .pivot = GetRectTransform()->Pivot(),
            .scaleFactor = PixelsPerUnit()};
}

std::shared_ptr<Texture> Text::MainTexture() const {
    const std::shared_ptr<Font> font = GetFont();
    return font ? font->Atlas().GetTexture() : nullptr;
}

const TextGenerator& Text::Generate() {
    const TextSettings settings = GenerationSettings(GetRectTransform()->Size());
    m_generator.Populate(ShownText(), settings);
    // The material shows the font's atlas, so another font needs it redone. TextWatcher clears
    // m_meshFont on an outdated text, so the next run dirties the material even when the font is
    // the same.
    if (std::exchange(m_meshFont, settings.font) != settings.font) SetMaterialDirty();
    // Read after Populate, so that a change of the atlas during that call does not make the new
    // mesh look outdated to TextWatcher.
    if (m_meshFont) m_meshGeneration = m_meshFont->Generation();
    return m_generator;
}

Vector2 Text::SnappingOffset() const {
    const Rect rect = GetRectTransform()->LocalRect();
    // For an upper-left alignment in a 100 by 40 rectangle with a centred pivot this is (-50, 20).
    // If the nearest pixel lies at (-49.5, 20), the offset is (0.5, 0).
    const Vector2 reference = rect.Min() + Vector2::Scale(rect.Size(), AnchorPivot(m_alignment));
    return PixelAdjustPoint(reference) - reference;
}

void Text::OnPopulateMesh(VertexBuffer& mesh) {
    const std::span<const Vertex> vertices = Generate().Vertices();
    // The strict comparison drops the last quad: 12 vertices give two quads, and 4 or none give an
    // empty mesh.
    for (std::size_t i = 0; i + 4 < vertices.size(); i += 4) mesh.AddQuad(vertices.subspan(i).first<4>());

    // Undoes the scale factor given to the generator: at 2 pixels per unit, a vertex at 30 goes to
    // 15.
    const float unitsPerPixel = 1 / PixelsPerUnit();
    for (Vertex& vertex : mesh.Vertices()) vertex.position *= unitsPerPixel;
}

void Text::Rebuild(RebuildStage stage) {
    Graphic::Rebuild(stage);
    // The mesh is made, and the heap counts it.
    if (stage == RebuildStage::Graphics) {
        m_meshToMake.Release();
        m_meshMade = true;
    }
}

void Text::OnEnable() {
    Service<TextWatcher>().Add(*this);
    FindSpace();
    // Nothing is reserved for a mesh that was already made, nor twice for one that is still
    // pending.
    if (!m_meshMade && m_meshToMake.Bytes() == 0) {
        // The rebuild of this frame makes the mesh. What set the text, or copied it, weighed it already, so the
        // switching on only counts it.
        const ProcessMemory::ScriptCall counted(false);
        m_meshToMake = ProcessMemory::Admit(MeshBytes(m_text));
    }
    Graphic::OnEnable();
}

void Text::OnDisable() {
    Service<TextWatcher>().Remove(*this);
    // No rebuild will come while it is off. m_meshMade stays as it is, so OnEnable reserves again
    // only if the present text still has no mesh.
    m_meshToMake.Release();
    Graphic::OnDisable();
}

void Text::OnParentChanged() {
    FindSpace();
    Graphic::OnParentChanged();
}

void Text::OnCanvasChanged() {
    FindSpace();
    Graphic::OnCanvasChanged();
}

// Keeps the answer for PixelsPerUnit and TextWatcher; it is found anew when the text is enabled or
// its parent or canvas changes.
void Text::FindSpace() {
    const Handle<Canvas> canvas = GetCanvas();
    m_inWorld = canvas && canvas->GetRenderMode() == RenderMode::WorldSpace;
}

}  // namespace rivod::engine
