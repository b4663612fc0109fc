#pragma once

#include "engine/core/component.h"
#include "framework/facade/controller.h"

namespace rivod {

/// Brings the game up. The update screen puts it on a new object named "GameManager".
class Main : public engine::Component {
private:
    void OnStart() override;
};

/// Adds the named managers, each made before the next is added.
class StartUpCommand : public ControllerCommand {
public:
    void Execute(IMessage& message) override;
};

}  // namespace rivod
