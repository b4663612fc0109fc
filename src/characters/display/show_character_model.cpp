/*
 * Holds at most one doll in an instance that is shared through an engine service. Showing another
 * model releases the current doll before CreatePanelDoll builds the next one.
 */
#include "characters/display/show_character_model.h"

#include "characters/display/panel_doll.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

constexpr float kSize = 2.6f;
constexpr engine::Vector3 kOffset{0, -230, -200};
constexpr engine::Vector3 kFacingThePlayer{0, 180, 0};

struct Shared {
    std::shared_ptr<ShowCharacterModel> instance = std::make_shared<ShowCharacterModel>();
};

}  // namespace

std::shared_ptr<ShowCharacterModel> ShowCharacterModel::GetInst() {
    return engine::Service<Shared>().instance;
}

void ShowCharacterModel::ShowPlayerModel(const std::string& modelName, int modelScale, const std::string& nodeName,
                                         engine::Handle<engine::Transform> root) {
    // Only the name is compared: the same model with another scale, node or root leaves the
    // present doll as it is.
    if (m_doll && m_doll->ModelName == modelName) return;
    HidePlayerModel();
    m_doll = CreatePanelDoll({.modelName = modelName,
                              .modelScale = modelScale,
                              .nodeName = nodeName,
                              .root = root,
                              .localEulerAngles = kFacingThePlayer},
                             kSize, kOffset);
    // CreatePanelDoll leaves the model unrequested, so loading starts here, once the doll is in
    // place.
    m_doll->LoadModel({});
}

void ShowCharacterModel::HidePlayerModel() {
    // Emptying m_doll makes a second call harmless and lets the same name be shown again.
    if (const auto doll = std::exchange(m_doll, {})) doll->Release();
}

}  // namespace rivod
