/*
 * Keeps one chosen tab for all bars in a shared service. Selecting a control makes its TabItem
 * call SetSelect, which stores the new tab, deselects the old one and selects the new; each of
 * these recolours its image and switches its page.
 */
#include "ui/controls/tabs.h"

#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

using Node = engine::Handle<engine::SceneObject>;

struct LastTab {
    Node object;
};

/// The last tab may have gone with its panel.
void SetSelectedIfTab(Node object, bool selected) {
    if (const auto tab = object ? object->GetComponent<TabItem>() : nullptr) tab->SetSelected(selected);
}

}  // namespace

RIVOD_COMPONENT(TabItem, "TabItem");
RIVOD_COMPONENT(TabNavigator, "TabNavigator");

void TabItem::Describe(engine::Fields<TabItem>& fields) {
    fields.Add("NormalColor", &TabItem::m_normalColor)
        .Add("SelectedColor", &TabItem::m_selectedColor)
        .Add("index", &TabItem::index)
        .Add("TabPage", &TabItem::m_page);
}

void TabItem::SetSelected(bool selected) {
    // Kept as well as shown: a bar may select its first tab before that tab's OnCreate, which then
    // colours it by this value.
    m_selected = selected;
    ShowColor();
    if (m_page) m_page->SetActive(selected);
}

void TabItem::ShowColor() {
    if (const auto image = GetComponent<engine::Image>()) image->SetColor(m_selected ? m_selectedColor : m_normalColor);
}

void TabItem::OnSelect(engine::BaseEventData&) {
    TabNavigator::SetSelect(Object());
}

void TabNavigator::Describe(engine::Fields<TabNavigator>& fields) {
    fields.Add("_Selectable", &TabNavigator::m_tabs).Add("FirstSelect", &TabNavigator::m_first);
}

void TabNavigator::OnCreate() {
    // The tab stored until now is not deselected, so one in another bar keeps its colour and page.
    engine::Service<LastTab>().object = m_first;
    SetSelectedIfTab(m_first, true);
    for (int i = 0; i < std::ssize(m_tabs); ++i) {
        // Empty places count too: with the second one empty, three places give the indices 0 and
        // 2.
        if (const auto tab = m_tabs[i] ? m_tabs[i]->GetComponent<TabItem>() : nullptr) tab->index = i;
    }
}

void TabNavigator::SetSelect(Node tab) {
    const Node last = std::exchange(engine::Service<LastTab>().object, tab);
    if (last == tab) return;
    SetSelectedIfTab(last, false);
    SetSelectedIfTab(tab, true);
}

}  // namespace rivod
