#pragma once

#include "widgets/lists/diff_size_warp_content.h"

namespace rivod {
namespace engine {
class Text;
}

/// For test scenes: gives the first grid list below it 50 items, as they come from the template.
class UILevelScrollView : public engine::Component {
    void OnStart() override;
};

/// A plain item for the variable-size list, which shows its record's index at its record's height.
class DiffSizeContentItem : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<DiffSizeContentItem>& fields);

    void SetData(const ListItemData& record);
    /// Logs an index out of range, and gives no size for it.
    static engine::Vector2 GetItemSize(int index, const UIDiffSizeWarpContent::Records& records);

private:
    engine::Handle<engine::Text> m_text;
};

}  // namespace rivod
