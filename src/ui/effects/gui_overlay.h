#pragma once

#include "engine/core/core.h"

namespace rivod {

/// When it starts, makes the texts and images on and below its object draw over whatever stands in front of them.
class AddGUIOverlayShader : public engine::Component {
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace rivod
