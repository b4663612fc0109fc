#pragma once

#include <memory>
#include <string>

#include "characters/doll/doll_control.h"

namespace rivod {

/// Shows one player model at a fixed place in a panel. It brings no light of its own.
class ShowCharacterModel {
public:
    static std::shared_ptr<ShowCharacterModel> GetInst();

    /// Replaces the model that is shown, unless that is the same one.
    void ShowPlayerModel(const std::string& modelName, int modelScale, const std::string& nodeName,
                         engine::Handle<engine::Transform> root);
    void HidePlayerModel();

private:
    engine::Handle<DollControl> m_doll;
};

}  // namespace rivod
