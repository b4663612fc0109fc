/*
 * Puts child images over the room that quad tags take up in a text, and reports clicks on its
 * links. Work is split in two: when the text becomes dirty, its tags are parsed and each gets a
 * pooled image and the index of its first unit; when the mesh is built, that index finds the four
 * vertices to place the image by. Sprites arrive through a callback in between or later, so each
 * is checked against the name its image now stands for.
 */
#include "widgets/text/text_pic.h"

#include <numeric>

#include "base/numbers.h"
#include "base/pattern.h"
#include "base/strings.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/render/sprite.h"
#include "resources/bundles/asset_bundle_module.h"
#include "ui/root/ui_manager.h"
#include "widgets/text/text_units.h"

namespace rivod {
namespace {

/// From the lower left corner of a tag's room to the middle of its image: a share of the image's side, and units up.
constexpr float kPictureShiftRight = 0.625f;
constexpr float kPictureShiftUp = 10;

}  // namespace

using engine::Handle;
using engine::Image;

RIVOD_COMPONENT(TextPic, "TextPic");

void TextPic::Describe(engine::Fields<TextPic>& fields) {
    fields.Include<Text>().Add("onHrefClick", &TextPic::onHrefClick);
}

void TextPic::SetVerticesDirty() {
    LinkText::SetVerticesDirty();
    UpdatePictures();
}

void TextPic::UpdatePictures() {
    static const base::Pattern kQuad(R"((?s)<quad name=(.+?) size=(\d*\.?\d+%?) width=\d*\.?\d+%? />)");
    // Images destroyed from outside leave empty handles. They go first, because the loops below
    // use each image without checking it.
    std::erase_if(m_pictures, [](const Picture& picture) { return !picture.image; });

    const std::string text = GetOutputText();
    UnitCounter counter(text);
    std::size_t used = 0;
    for (auto tag = kQuad.Find(text); tag; tag = kQuad.Find(text, tag->End())) {
        // The search moves forward through the text, which gives the counter the rising offsets it
        // needs.
        const int unit = counter.UnitsBefore(tag->Start());
        // Units only rise, so once one tag lies past the limit all later ones do too. Their images
        // are switched off below.
        if (unit >= engine::TextGenerator::kMaxUnits) break;
        // PictureAt may grow the vector, so this reference holds only until the next call.
        Picture& picture = PictureAt(used++);
        picture.unit = unit;
        picture.name = tag->Group(1);

        const Handle<Image> image = picture.image;
        // A size that does not parse falls back to the font size.
        const float side = base::ParseFloat(tag->Group(2)).value_or(static_cast<float>(FontSize()));
        image->GetRectTransform()->SetSizeDelta({side, side});
        image->SetEnabled(true);
        // The name is stored above before the load starts, since the callback compares against it.
        // An image that already shows the right sprite is not loaded again each time the text
        // becomes dirty.
        if (!image->GetSprite() || image->GetSprite()->Name() != picture.name) LoadSprite(image, picture.name);
    }
    for (; used < m_pictures.size(); ++used) {
        // Keeps the image for reuse but resets the rest: the negative unit takes it out of the
        // mesh pass, and the empty name, which no tag can have, makes a load still under way
        // outdated.
        m_pictures[used] = {m_pictures[used].image};
        m_pictures[used].image->SetEnabled(false);
    }
}

TextPic::Picture& TextPic::PictureAt(std::size_t index) {
    // A template or a clone brings its images along.
    if (m_pictures.empty()) {
        for (const Handle<engine::Transform> child : GetTransform()->Children()) {
            const Handle<Image> image = child->GetComponent<Image>();
            if (image && child->Object()->ActiveSelf()) m_pictures.push_back({image});
        }
    }
    // The caller counts up from 0 without gaps, so the index is at most the size and one new image
    // is enough.
    if (index == m_pictures.size()) {
        const Handle<engine::SceneObject> object = engine::SceneObject::Create("Image", GetTransform());
        object->SetLayer(Object()->Layer());
        m_pictures.push_back({object->AddComponent<Image>()});
    }
    return m_pictures[index];
}

void TextPic::LoadSprite(Handle<Image> image, const std::string& name) {
    // Only the lookup trims the name. The callback gets it as the tag has it, to match the stored
    // one. If the tables have no such name, the image is left as it is.
    const std::optional<UIABConfigClass> row = UIManager::Sprites().GetUIConfig(std::string(base::Trim(name)));
    if (!row) return;
    // The load may end after this text is destroyed, so the callback holds a handle and tests it
    // instead of relying on a bare pointer.
    const auto onLoaded = [self = Handle(this), image, name](std::shared_ptr<engine::Sprite> sprite) {
        if (self) self->OnSpriteLoaded(image, name, std::move(sprite));
    };
    AssetBundleModule::GetInst()->LoadSprite(UIConfigTypeEnum::Icon, row->ID, onLoaded);
}

void TextPic::OnSpriteLoaded(Handle<Image> image, const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    // If a tag changed from "coin" to "gem" while "coin" was loading, the image now stands for
    // "gem" and the late sprite is dropped.
    const auto picture = std::ranges::find(m_pictures, image, &Picture::image);
    if (image && picture != m_pictures.end() && picture->name == name) image->SetSprite(std::move(sprite));
}

void TextPic::OnPopulateMesh(engine::VertexBuffer& mesh) {
    Text::OnPopulateMesh(mesh);
    // Before the pictures' rooms are collapsed, so that a picture inside a link can be clicked.
    std::vector<int> quadUnits(mesh.VertexCount() / 4);
    // Each unit has one quad of four vertices, so quad and unit share an index: 12 vertices give
    // units 0, 1 and 2.
    std::iota(quadUnits.begin(), quadUnits.end(), 0);
    BuildLinkBoxes(mesh, quadUnits);

    const engine::Vector2 pivot = GetRectTransform()->Pivot();
    for (const Picture& picture : m_pictures) {
        // The mesh can hold fewer quads than the text has units; a tag beyond its end has no room
        // to read.
        if (!picture.image || picture.unit < 0 || picture.unit >= std::ssize(quadUnits)) continue;
        const std::span<engine::Vertex> room = mesh.Vertices().subspan(4 * picture.unit, 4);
        engine::RectTransform& rect = *picture.image->GetRectTransform();
        // The mesh is measured from the text's pivot, so that is where the image must be anchored.
        rect.SetAnchors(pivot, pivot);
        // An image with a side of 30 has its anchored position 18.75 to the right of that corner
        // and 10 above it.
        rect.SetAnchoredPosition(room[3].position.XY() +
                                 engine::Vector2(kPictureShiftRight * rect.SizeDelta().x, kPictureShiftUp));
        // Gives the tag's own quad no area, so that nothing is drawn behind the image. The
        // vertices stay in the mesh, which keeps four per unit, and they move only after the
        // corner has been read above.
        for (engine::Vertex& corner : room) corner.position = room[0].position;
    }
}

void TextPic::OnPointerClick(engine::PointerEventData& event) {
    const std::optional<LinkHit> hit = LinkUnder(event);
    if (!hit) return;
    const engine::RectTransform& rect = *GetRectTransform();
    const auto worldPoint = engine::ScreenPointToWorldPoint(rect, event.position, event.PressEventCamera());
    const engine::Vector2 middle = rect.LocalRect().Center();
    onHrefClick.Invoke(hit->name);
    luaFunction.CallIfSet(hit->name, hit->box.Center(), worldPoint.value_or(engine::Vector3()), middle);
}

}  // namespace rivod
