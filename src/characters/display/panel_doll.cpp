/*
 * Creates a doll for the interface, overriding the type and the interface flag in the caller's
 * options, and fits its rectangle to that of the root.
 */
#include "characters/display/panel_doll.h"

#include "engine/canvas/rect_transform.h"

namespace rivod {

engine::Handle<DollControl> CreatePanelDoll(DollOptions options, float size, engine::Vector3 offset) {
    options.type = DollTypeEnum::UIShow;
    options.isUIShow = true;
    const auto doll = DollControl::CreateUnloaded(options);
    const auto rect = doll->Object()->AddComponent<engine::RectTransform>();
    rect->SetLocalScale(engine::Vector3::One() * size);
    // Under a root without a RectTransform only the scale is set, and the offset goes unused.
    if (const auto parent = options.root.As<engine::RectTransform>()) {
        rect->SetAnchors(parent->AnchorMin(), parent->AnchorMax());
        rect->SetPivot(parent->Pivot());
        rect->SetSizeDelta(parent->SizeDelta());
        rect->SetAnchoredPosition3D(offset);
    }
    return doll;
}

}  // namespace rivod
