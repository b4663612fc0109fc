#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout_pass.h"
#include "engine/core/process_memory.h"
#include "engine/text/text_generator.h"

namespace rivod::engine {

/// A string in a rectangle. TextGenerator describes the markup.
///
/// A subclass that shows something other than its text overrides ShownText, which the mesh and the preferred sizes
/// follow. It never has to guard against the font's atlas changing: a text whose glyphs moved is marked dirty later.
class Text : public Graphic, public LayoutInput {
public:
    static void Describe(Fields<Text>& fields);

    /// What a script's call that sets a text is charged for each byte of it: the vertices of its quads, their
    /// copies and the string. A drawn label of 1000 letters took about 105 KB.
    static constexpr std::size_t kBytesPerUnit = 256;
    /// A text this short is paid for when a script adds the component, so that setting one never fails.
    static constexpr std::size_t kShortText = 256;
    static constexpr std::size_t kHeldBytes = kShortText * kBytesPerUnit;
    static constexpr std::size_t TextCost(std::size_t bytes) { return bytes > kShortText ? bytes * kBytesPerUnit : 0; }
    /// What the canvas's rebuild makes for each UTF-16 unit of a text: the generator's four vertices, the graphic's
    /// quad with its indices, and the batch's copy of that.
    static constexpr std::size_t kMeshBytesPerUnit =
        4 * sizeof(Vertex) + 3 * (4 * sizeof(Vertex) + 6 * sizeof(std::uint32_t));

    const std::string& GetText() const { return m_text; }
    /// Throws Error "not enough memory" when a script's call sets a long text that does not fit, and the script's
    /// "not enough memory" when the mesh that the next rebuild makes of it would not fit under the process's ceiling.
    virtual void SetText(std::string text);
    std::size_t HeldBytes() const override { return TextCost(m_text.size()); }
    /// The mesh that the canvas's rebuild makes of the text.
    std::size_t MadeLater() const override { return MeshBytes(m_text); }

    /// The default font unless another was set.
    std::shared_ptr<Font> GetFont() const;
    int FontSize() const { return m_fontSize; }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    float LineSpacing() const { return m_lineSpacing; }
    bool SupportsRichText() const { return m_richText; }
    TextAnchor Alignment() const { return m_alignment; }
    HorizontalWrap HorizontalOverflow() const { return m_horizontalOverflow; }
    VerticalWrap VerticalOverflow() const { return m_verticalOverflow; }
    bool IsBestFit() const { return m_bestFit; }
    int BestFitMinSize() const { return m_minSize; }
    int BestFitMaxSize() const { return m_maxSize; }
    void SetFont(std::shared_ptr<Font> font);
    void SetFontSize(int size);
    void SetFontStyle(FontStyle style);
    void SetLineSpacing(float spacing);
    void SetSupportRichText(bool support);
    void SetAlignment(TextAnchor alignment);
    void SetHorizontalOverflow(HorizontalWrap mode);
    void SetVerticalOverflow(VerticalWrap mode);
    void SetBestFit(bool bestFit);
    void SetBestFitMinSize(int size);
    void SetBestFitMaxSize(int size);

    /// In canvas units and current at once, on an inactive object too. The height is that at the present width.
    virtual float PreferredWidth() const;
    virtual float PreferredHeight() const;
    float PreferredSize(Axis axis) const final;

    /// The generator's pixels per canvas unit.
    float PixelsPerUnit() const;
    /// For laying out any string as this would in a rectangle of that size.
    virtual TextSettings GenerationSettings(Vector2 extents) const;
    /// What the last mesh was made of.
    const TextGenerator& Generator() const { return m_generator; }

    std::shared_ptr<Texture> MainTexture() const override;

protected:
    virtual std::string_view ShownText() const { return m_text; }
    /// Runs the generator on ShownText in the rectangle, for a subclass that builds its mesh itself.
    const TextGenerator& Generate();
    /// From the point that the alignment names to the nearest pixel on a pixel-perfect canvas; else zero.
    /// The ordinary mesh has no need of it, as the canvas puts every text on the pixel grid.
    Vector2 SnappingOffset() const;

    /// Four vertices for each of the generator's quads but the last.
    void OnPopulateMesh(VertexBuffer& mesh) override;
    void Rebuild(RebuildStage stage) override;
    bool SnapsToPixels() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasChanged() override;

private:
    friend class TextWatcher;

    template <class Value>
    void Change(Value& field, Value value);
    void FindSpace();
    static std::size_t MeshBytes(std::string_view text);

    std::string m_text;
    HostMemory::Charge m_textCharge;
    /// What the next rebuild makes of the text, counted while that rebuild can come: from the setting or the enabling
    /// until it is made, or until the text is switched off.
    ProcessMemory::Reservation m_meshToMake;
    /// Whether the mesh of the present text has been made; a rebuild of it after that makes nothing new.
    bool m_meshMade = false;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1;
    bool m_richText = true;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrap m_horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap m_verticalOverflow = VerticalWrap::Truncate;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    TextGenerator m_generator;
    /// The font and the generation of its atlas that the mesh refers to.
    std::shared_ptr<Font> m_meshFont;
    int m_meshGeneration = 0;
    /// On a world-space canvas, the pixels per unit that suit its size on the screen.
    float m_worldDensity = 1;
    bool m_inWorld = false;
    int m_watchIndex = -1;
};

}  // namespace rivod::engine
