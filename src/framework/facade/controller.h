#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/core/handle.h"

namespace rivod {

class IMessage;
class View;

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(IMessage& message) = 0;
};

class ControllerCommand : public ICommand {
public:
    void Execute(IMessage&) override {}
};

class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(IMessage& message) = 0;
};

/// Makes a new command for each notification.
using CommandType = std::unique_ptr<ICommand> (*)();

template <class Command>
std::unique_ptr<ICommand> MakeCommand() {
    return std::make_unique<Command>();
}

/// Routes a notification to the command of its name or, when there is none, to the views that asked for it.
/// Main thread only: workers hand their reports over first.
class Controller {
public:
    static Controller& Instance();

    /// Replaces an earlier command of that name.
    void RegisterCommand(std::string_view name, CommandType type);
    void RemoveCommand(std::string_view name);
    bool HasCommand(std::string_view name) const;

    void RegisterViewCommand(engine::Handle<View> view, std::span<const std::string> names);
    void RemoveViewCommand(engine::Handle<View> view, std::span<const std::string> names);

    void ExecuteCommand(IMessage& message);

private:
    base::OrderedMap<std::string, CommandType> m_commandMap;
    base::OrderedMap<engine::Handle<View>, std::vector<std::string>> m_viewCmdMap;
};

}  // namespace rivod
