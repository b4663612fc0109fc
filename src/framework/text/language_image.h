#pragma once

#include "engine/core/component.h"
#include "framework/text/ui_config_type.h"

namespace rivod {

/// Gives the image of its object a localised sprite when it starts.
class LanguageImage : public engine::Component {
public:
    static void Describe(engine::Fields<LanguageImage>& fields);

    /// 0 for none.
    int ImageId = 0;
    UIConfigTypeEnum CfgType = UIConfigTypeEnum::UIOther;

private:
    void OnStart() override;
};

}  // namespace rivod
