/*
 * Texture pairs are looked up by expression type in a list and put on the material of the face's
 * renderer. Both the buttons drawn in each update and outside callers go through SetExpression.
 */
#include "characters/actor/role_expression_ctrl.h"

#include <algorithm>

#include "engine/canvas/controls/immediate_gui.h"
#include "engine/render/renderer.h"

namespace rivod {

RIVOD_COMPONENT(RoleExpressionCtrl, "RoleExpressionCtrl");

void RoleExpressionCtrl::ExpressionData::Describe(engine::Fields<ExpressionData>& fields) {
    fields.Add("expType", &ExpressionData::expType)
        .Add("mainTex", &ExpressionData::mainTex)
        .Add("normalTex", &ExpressionData::normalTex);
}

void RoleExpressionCtrl::Describe(engine::Fields<RoleExpressionCtrl>& fields) {
    fields.Add("faceRoot", &RoleExpressionCtrl::m_faceRoot).Add("expressions", &RoleExpressionCtrl::m_expressions);
}

void RoleExpressionCtrl::SetExpression(RoleExpressionType type) {
    // The search stops at the first match and compares expType alone, so an entry with empty
    // textures is still applied.
    const auto expression = std::ranges::find(m_expressions, type, &ExpressionData::expType);
    if (expression == m_expressions.end()) return;
    const auto material = m_faceRoot->GetComponent<engine::Renderer>()->OwnMaterial();
    material->SetMainTexture(expression->mainTex);
    material->SetTexture("_BumpMap", expression->normalTex);
}

void RoleExpressionCtrl::OnUpdate() {
    constexpr float kGap = 8;
    // Buttons stack downwards by height plus gap: the first is at y 120, the second at 120 + 48 +
    // 8 = 176.
    engine::Rect button{16, 120, 120, 48};
    for (const auto& [name, type] : EnumNames(RoleExpressionType{})) {
        if (engine::ImmediateGui::Button(button, name)) SetExpression(type);
        button.y += button.height + kGap;
    }
}

}  // namespace rivod
