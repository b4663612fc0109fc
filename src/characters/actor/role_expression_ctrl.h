#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"

namespace rivod {

enum class RoleExpressionType { Normal, Smile };

constexpr auto EnumNames(RoleExpressionType) {
    using enum RoleExpressionType;
    return engine::Names<RoleExpressionType>({{"Normal", Normal}, {"Smile", Smile}});
}

/// Switches a face between expressions by exchanging its textures. While it is active it shows a developer's button
/// for each expression.
class RoleExpressionCtrl : public engine::Component {
public:
    struct ExpressionData {
        static void Describe(engine::Fields<ExpressionData>& fields);

        RoleExpressionType expType = RoleExpressionType::Normal;
        std::shared_ptr<engine::Texture> mainTex;
        std::shared_ptr<engine::Texture> normalTex;
    };

    static void Describe(engine::Fields<RoleExpressionCtrl>& fields);

    /// One that is not listed changes nothing; of two entries for one type the first counts.
    void SetExpression(RoleExpressionType type);

private:
    void OnUpdate() override;

    engine::Handle<engine::SceneObject> m_faceRoot;
    std::vector<ExpressionData> m_expressions;
};

}  // namespace rivod
