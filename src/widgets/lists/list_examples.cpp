/*
 * Starts a grid list with a fixed count, and turns the records of a variable-size list into an
 * item's text, name and height.
 */
#include "widgets/lists/list_examples.h"

#include "base/log.h"
#include "engine/canvas/graphics/text.h"
#include "widgets/lists/warp_content.h"

namespace rivod {

RIVOD_COMPONENT(UILevelScrollView, "UILevelScrollView");
RIVOD_COMPONENT(DiffSizeContentItem, "DiffSizeContentItem");

void UILevelScrollView::OnStart() {
    constexpr int kItems = 50;
    UIWarpContent& list = *GetComponentInChildren<UIWarpContent>();
    // Both delegates are cleared before Init, so that laying out the first items calls neither.
    list.onInitializeItem = nullptr;
    list.onStop = nullptr;
    list.Init(kItems);
}

void DiffSizeContentItem::Describe(engine::Fields<DiffSizeContentItem>& fields) {
    fields.Add("text", &DiffSizeContentItem::m_text);
}

void DiffSizeContentItem::SetData(const ListItemData& record) {
    const std::string number = std::to_string(record.index);
    m_text->SetText(number);
    Object()->SetName(number);
    GetRectTransform()->SetSizeDelta({GetRectTransform()->SizeDelta().x, record.itemSize.y});
}

engine::Vector2 DiffSizeContentItem::GetItemSize(int index, const UIDiffSizeWarpContent::Records& records) {
    // A null record counts as out of range too: with three records, index 3 and an empty entry at
    // 1 both give the zero size.
    if (index < 0 || index >= std::ssize(records) || !records[index]) {
        base::LogError("Current index is out of range:{0}", index);
        return {};
    }
    return records[index]->itemSize;
}

}  // namespace rivod
