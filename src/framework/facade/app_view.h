#pragma once

#include <string>

#include "framework/facade/manager.h"

namespace rivod {

/// A developer's status line: shows the last update notification.
class AppView : public View {
public:
    void OnMessage(IMessage& message) override;
    const std::string& LastMessage() const { return m_message; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::string m_message;
};

}  // namespace rivod
