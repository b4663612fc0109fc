#pragma once

#include <memory>

#include "framework/game/game_module.h"

namespace rivod {

/// Registers a handler for each message that the servers send.
class MessageManager : public GameModule {
public:
    static std::shared_ptr<MessageManager> Instance();

    void OnStart() override;
};

}  // namespace rivod
