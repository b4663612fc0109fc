#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout_pass.h"

namespace rivod::engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
constexpr auto EnumNames(ImageType) {
    using enum ImageType;
    return Names<ImageType>({{"Simple", Simple}, {"Sliced", Sliced}, {"Filled", Filled}});
}

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr auto EnumNames(FillMethod) {
    using enum FillMethod;
    return Names<FillMethod>({{"Horizontal", Horizontal},
                              {"Vertical", Vertical},
                              {"Radial90", Radial90},
                              {"Radial180", Radial180},
                              {"Radial360", Radial360}});
}

/// A sprite, or without one a plain rectangle.
class Image : public Graphic, public LayoutInput {
public:
    static void Describe(Fields<Image>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// The sprite that is shown: the override while there is one. Controls swap sprites with it.
    std::shared_ptr<Sprite> ActiveSprite() const;
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);

    ImageType GetImageType() const { return m_imageType; }
    /// For simple and filled images.
    bool PreservesAspect() const { return m_preserveAspect; }
    /// For sliced images.
    bool FillsCenter() const { return m_fillCenter; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    float FillAmount() const { return m_fillAmount; }
    bool FillsClockwise() const { return m_fillClockwise; }
    /// Horizontal: left, right. Vertical: bottom, top. Radial90: the corners, clockwise from the lower left.
    /// Radial180: bottom, left, top, right. Radial360: bottom, right, top, left.
    int FillOrigin() const { return m_fillOrigin; }
    void SetImageType(ImageType type);
    void SetPreserveAspect(bool preserve);
    void SetFillCenter(bool fill);
    void SetFillMethod(FillMethod method);
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    void SetFillClockwise(bool clockwise);
    void SetFillOrigin(int origin);

    std::shared_ptr<Texture> MainTexture() const override;
    void SetNativeSize() override;
    /// The sprite's size; when sliced, that of its borders.
    float PreferredSize(Axis axis) const override;

protected:
    void OnPopulateMesh(VertexBuffer& mesh) override;

private:
    template <class Value>
    void Change(Value& field, Value value);
    void ChangeSprite(std::shared_ptr<Sprite>& field, std::shared_ptr<Sprite> sprite);
    float UnitsPerSpritePixel(const Sprite& sprite) const;
    Rect DrawnRect(const Sprite* sprite) const;
    void AddSliced(VertexBuffer& mesh, const Sprite& sprite) const;

    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Sprite> m_overrideSprite;
    ImageType m_imageType = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
};

}  // namespace rivod::engine
