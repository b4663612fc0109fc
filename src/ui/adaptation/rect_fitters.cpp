/*
 * Keeps rectangles in proportion where anchors alone don't. One component works once per enabling,
 * deriving one side from the other; the other polls its own size each frame and scales its listed
 * pieces by the ratio of new to old.
 */
#include "ui/adaptation/rect_fitters.h"

namespace rivod {

using engine::Axis;
using engine::Vector2;

RIVOD_COMPONENT(RectFixedScale, "RectFixedScale");
RIVOD_COMPONENT(AdjustRotateUIObj, "AdjustRotateUIObj");

void RectFixedScale::Describe(engine::Fields<RectFixedScale>& fields) {
    fields.Add("StandSize", &RectFixedScale::m_standSize).Add("BaseOnWidth", &RectFixedScale::m_baseOnWidth);
}

void RectFixedScale::OnEnable() {
    const Axis given = m_baseOnWidth ? Axis::Horizontal : Axis::Vertical;
    const Axis fitted = m_baseOnWidth ? Axis::Vertical : Axis::Horizontal;
    const auto rect = GetRectTransform();
    // With a standard size of 1920 by 1080 and the width given, a rectangle 960 wide becomes 540
    // high.
    rect->SetSizeKeepingAnchors(fitted,
                                Along(rect->Size(), given) * Along(m_standSize, fitted) / Along(m_standSize, given));
}

void AdjustRotateUIObj::Describe(engine::Fields<AdjustRotateUIObj>& fields) {
    fields.Add("horObjs", &AdjustRotateUIObj::m_horizontal).Add("verObjs", &AdjustRotateUIObj::m_vertical);
}

void AdjustRotateUIObj::OnCreate() {
    m_lastSize = GetRectTransform()->SizeDelta();
    // Only the vertical pieces need their first size, since Follow restores their y from it.
    for (UIRotateObj& piece : m_vertical) {
        if (piece.uiRt) piece.initSize = piece.uiRt->SizeDelta();
    }
}

void AdjustRotateUIObj::OnUpdate() {
    Follow(Axis::Horizontal, m_horizontal);
    Follow(Axis::Vertical, m_vertical);
}

void AdjustRotateUIObj::Follow(Axis axis, const std::vector<UIRotateObj>& pieces) {
    const Vector2 size = GetRectTransform()->SizeDelta();
    if (pieces.empty() || Along(size, axis) == Along(m_lastSize, axis)) return;
    // The new size is stored before the zero test, so growth from zero sets a fresh baseline
    // instead of dividing by zero.
    const float before = Along(std::exchange(m_lastSize, size), axis);
    if (before == 0) return;
    const float ratio = Along(size, axis) / before;
    for (const UIRotateObj& piece : pieces) {
        if (!piece.uiRt) continue;
        const Vector2 own = piece.uiRt->SizeDelta();
        // A change along one axis scales the piece's other side: when the width goes from 200 to
        // 300, a horizontal piece 40 high becomes 60 high.
        piece.uiRt->SetSizeDelta(axis == Axis::Horizontal ? Vector2(own.x, own.y * ratio)
                                                          : Vector2(own.x * ratio, piece.initSize.y));
    }
}

}  // namespace rivod
