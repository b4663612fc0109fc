/*
 * Moves one object of a ring to the pose of a neighbour with linear tweens that run side by side:
 * position, rotation and, where there is a renderer, emission colour. StartMove reads the chosen
 * neighbour's pose once and starts the tweens; m_move keeps them, both to turn away a second move
 * and to let FinishMove end them early.
 */
#include "widgets/carousels/scroll_view_item.h"

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/tween/property_tweens.h"
#include "widgets/carousels/linear_tween.h"

namespace rivod {
namespace {

constexpr const char* kEmission = "_EmissionColor";
constexpr float kMoveTime = 0.3f;

}  // namespace

using engine::PropertyTweens;

RIVOD_COMPONENT(ScrollViewItem, "ScrollViewItem");

void ScrollViewItem::SetNeighbors(engine::Handle<ScrollViewItem> left, engine::Handle<ScrollViewItem> right) {
    m_left = left;
    m_right = right;
}

std::shared_ptr<engine::Material> ScrollViewItem::OwnMaterial() const {
    const engine::Handle<engine::Renderer> renderer = GetComponent<engine::Renderer>();
    return renderer ? renderer->OwnMaterial() : nullptr;
}

ScrollViewItem::Pose ScrollViewItem::GetPose() const {
    const auto material = OwnMaterial();
    return {GetTransform()->Position(), GetTransform()->Rotation(),
            material ? material->GetColor(kEmission) : engine::Color()};
}

void ScrollViewItem::SetPose(const Pose& pose) {
    GetTransform()->SetPosition(pose.position);
    GetTransform()->SetRotation(pose.rotation);
    if (const auto material = OwnMaterial()) material->SetColor(kEmission, pose.emission);
}

void ScrollViewItem::StartMove(SlideType type) {
    // The tweens share one duration, so the last of them stands for the whole set.
    if (!m_move.empty() && m_move.back()->IsRunning()) return;
    if (type == SlideType::Left) m_destination = m_left;
    if (type == SlideType::Right) m_destination = m_right;
    // Up and Down leave m_destination as it was, which is null until a first Left or Right.
    if (!m_destination) return;

    // The pose is copied, so the target stays fixed even if the neighbour moves off afterwards.
    const Pose to = m_destination->GetPose();
    m_move = {StartLinear(PropertyTweens::PositionTo(GetTransform(), to.position, kMoveTime)),
              StartLinear(PropertyTweens::RotationTo(GetTransform(), to.rotation, kMoveTime))};
    if (const auto material = OwnMaterial()) {
        m_move.push_back(StartLinear(PropertyTweens::MaterialColorTo(material, kEmission, to.emission, kMoveTime)));
    }
}

void ScrollViewItem::FinishMove() {
    // m_move is emptied before the first tween stops, so code that runs during a stop finds no
    // move there.
    for (const auto& tween : std::exchange(m_move, {})) tween->Stop(true);
}

}  // namespace rivod
