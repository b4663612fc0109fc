#include "widgets/text/emoji_text.h"

#include <array>

#include "base/pattern.h"
#include "widgets/text/emoji_config.h"
#include "widgets/text/text_units.h"

namespace rivod {
namespace {

using engine::Vertex;
using Quad = std::array<Vertex, 4>;

enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

/// A picture leaves this share of its cell out on every side, so that its neighbours don't bleed in.
constexpr float kCellInset = 1.0f / 64;

struct Token {
    int start;
    int length;
    EmojiInfo cell;
};

/// The tokens that the table knows and that start in the first `units` units, in order.
std::vector<Token> FindTokens(std::string_view text, int units) {
    static const base::Pattern kToken(R"(\[[a-z0-9A-Z]+\])");
    std::vector<Token> tokens;
    UnitCounter counter(text);
    for (auto match = kToken.Find(text); match; match = kToken.Find(text, match->End())) {
        const int start = counter.UnitsBefore(match->Start());
        if (start >= units) break;
        const auto& index = EmojiConfigUtils::EmojiIndex();
        const auto entry = index.find(match->Group(0));
        if (entry != index.end()) tokens.push_back({start, static_cast<int>(entry->first.size()), entry->second});
    }
    return tokens;
}

/// Copies a generated text into a mesh, with one picture for each token, and closes the gaps that the tokens leave.
class EmojiMeshWriter {
public:
    EmojiMeshWriter(const engine::TextGenerator& text, engine::VertexBuffer& mesh) : m_text(text), m_mesh(mesh) {}

    /// Gives the unit that each quad stands for.
    std::vector<int> Write(std::span<const Token> tokens) {
        int unit = 0;
        for (const Token& token : tokens) {
            for (; unit < token.start; ++unit) WriteGlyph(unit);
            WritePicture(token);
            unit += token.length;
        }
        for (; unit < m_text.VisibleCharacterCount(); ++unit) WriteGlyph(unit);
        return std::move(m_quadUnits);
    }

private:
    const Vertex& At(int unit, Corner corner) const { return m_text.Vertices()[4 * unit + corner]; }

    void Emit(int unit, Quad quad) {
        if (const int line = LineOf(m_text, unit); std::exchange(m_line, line) != line) m_shift = 0;
        for (Vertex& vertex : quad) vertex.position.x -= m_shift;
        m_mesh.AddQuad(quad);
        m_quadUnits.push_back(unit);
    }

    void WriteGlyph(int unit) {
        Emit(unit, {At(unit, kTopLeft), At(unit, kTopRight), At(unit, kBottomRight), At(unit, kBottomLeft)});
    }

    /// A square as high as the opening bracket.
    void WritePicture(const Token& token) {
        const int unit = token.start;
        const float left = At(unit, kTopLeft).position.x;
        const float right = left + At(unit, kTopRight).position.y - At(unit, kBottomRight).position.y;
        const float near = token.cell.size * kCellInset;
        const float far = token.cell.size - near;
        const auto corner = [&](Corner which, float x, float u, float v) {
            Vertex vertex = At(unit, which);
            vertex.position.x = x;
            vertex.uv2 = {token.cell.x + u, token.cell.y + v};
            return vertex;
        };
        Emit(unit, {corner(kBottomLeft, left, near, near), corner(kBottomRight, right, far, near),
                    corner(kTopRight, right, far, far), corner(kTopLeft, left, near, far)});
        CloseGap(token, right);
    }

    void CloseGap(const Token& token, float pictureRight) {
        const int next = token.start + token.length;
        if (next >= m_text.VisibleCharacterCount()) return;
        const int lastLine = LineOf(m_text, next - 1);
        if (lastLine == m_line) {
            m_shift += At(next - 1, kTopRight).position.x - pictureRight;
        } else {
            // The token's tail has wrapped: what follows it moves to where that tail began.
            m_line = lastLine;
            m_shift = At(next, kTopLeft).position.x - At(m_text.Lines()[lastLine].start, kTopLeft).position.x;
        }
    }

    const engine::TextGenerator& m_text;
    engine::VertexBuffer& m_mesh;
    std::vector<int> m_quadUnits;
    int m_line = 0;
    /// How far left the rest of that line moves.
    float m_shift = 0;
};

}  // namespace

RIVOD_COMPONENT(EmojiText, "EmojiText");

void EmojiText::Describe(engine::Fields<EmojiText>& fields) {
    fields.Include<Text>().Add("IsHandleHref", &EmojiText::m_handleHref);
}

void EmojiText::SetHandleHref(bool handle) {
    if (std::exchange(m_handleHref, handle) == handle) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

void EmojiText::OnPopulateMesh(engine::VertexBuffer& mesh) {
    const engine::TextGenerator& text = Generate();
    const engine::Vector3 snapping = SnappingOffset().XYZ();
    const bool drawsEmoji = SupportsRichText() && snapping == engine::Vector3();
    const std::vector<Token> tokens = FindTokens(ShownText(), drawsEmoji ? text.VisibleCharacterCount() : 0);
    const std::vector<int> quadUnits = EmojiMeshWriter(text, mesh).Write(tokens);

    const float unitsPerPixel = 1 / PixelsPerUnit();
    for (Vertex& vertex : mesh.Vertices()) vertex.position = vertex.position * unitsPerPixel + snapping;
    BuildLinkBoxes(mesh, quadUnits);
}

void EmojiText::OnPointerClick(engine::PointerEventData& event) {
    if (const std::optional<LinkHit> hit = LinkUnder(event)) HrefClickAction.CallIfSet(hit->name);
}

}  // namespace rivod
