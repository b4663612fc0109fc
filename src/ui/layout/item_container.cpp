/*
 * Builds a stack of siblings with the background first, the item at index 1 and the mark last, and
 * switches the mark on and off. OnStart gives the parts their names and places; later calls find
 * the item by its index and the mark by its name.
 */
#include "ui/layout/item_container.h"

#include "engine/canvas/graphics/image.h"

namespace rivod {
namespace {

constexpr int kContentIndex = 1;

}  // namespace

RIVOD_COMPONENT(UI_Item_Container, "UI_Item_Container");

void UI_Item_Container::Describe(engine::Fields<UI_Item_Container>& fields) {
    fields.Add("BottomImage", &UI_Item_Container::m_background)
        .Add("TopMarkImage", &UI_Item_Container::m_mark)
        .Add("BottomImageName", &UI_Item_Container::m_backgroundName)
        .Add("TopMarkName", &UI_Item_Container::m_markName)
        .Add("contentName", &UI_Item_Container::m_contentName)
        .Method("onChoosed", &UI_Item_Container::onChoosed)
        .Method("unChoosed", &UI_Item_Container::unChoosed);
}

void UI_Item_Container::OnStart() {
    if (m_background) Adopt(m_background, m_backgroundName, 0);
    if (m_mark) Adopt(m_mark, m_markName, GetTransform()->ChildCount());
    // A choice made before the start is undone here.
    SetChosen(false);
}

void UI_Item_Container::Adopt(Node part, const std::string& name, int siblingIndex) {
    part->SetName(name);
    part->GetTransform()->SetParent(GetTransform());
    part->GetTransform()->SetSiblingIndex(siblingIndex);
    part->GetTransform()->SetLocalScale(engine::Vector3::One());
}

// A second copy also goes to index 1 and pushes the first one up, so changeContent then alters the
// newer.
void UI_Item_Container::setContent(Node original) {
    Adopt(engine::Instantiate(original, GetTransform()), m_contentName, kContentIndex);
}

void UI_Item_Container::changeContent(Node other) {
    if (GetTransform()->ChildCount() <= kContentIndex) return;
    const auto source = other->GetComponent<engine::Image>();
    const auto shown = GetTransform()->Child(kContentIndex)->GetComponent<engine::Image>();
    if (source && shown) shown->SetSprite(source->GetSprite());
}

void UI_Item_Container::SetChosen(bool chosen) {
    m_chosen = chosen;
    // Without a child of that name, only the flag changes.
    if (const auto mark = GetTransform()->Find(m_markName)) mark->Object()->SetActive(chosen);
}

}  // namespace rivod
