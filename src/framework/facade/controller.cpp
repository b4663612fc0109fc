/*
 * Keeps two tables, one from names to command makers and one from views to the names they listen
 * for. A message goes to a freshly made command if its name has one, and the views are asked only
 * when it has none.
 */
#include "framework/facade/controller.h"

#include "engine/core/runtime.h"
#include "framework/facade/manager.h"
#include "framework/facade/message.h"

namespace rivod {
namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

Controller& Controller::Instance() {
    return engine::Service<Controller>();
}

void Controller::RegisterCommand(std::string_view name, CommandType type) {
    m_commandMap.Set(name, type);
}

void Controller::RemoveCommand(std::string_view name) {
    m_commandMap.Remove(name);
}

bool Controller::HasCommand(std::string_view name) const {
    return m_commandMap.Contains(name);
}

void Controller::RegisterViewCommand(engine::Handle<View> view, std::span<const std::string> names) {
    for (const std::string& name : names) {
        // A name already in the view's list is skipped, so registering twice does not deliver a
        // message twice.
        if (!Holds(m_viewCmdMap[view], name)) m_viewCmdMap[view].push_back(name);
    }
}

void Controller::RemoveViewCommand(engine::Handle<View> view, std::span<const std::string> names) {
    std::vector<std::string>* heard = m_viewCmdMap.Find(view);
    if (!heard) return;
    for (const std::string& name : names) std::erase(*heard, name);
}

void Controller::ExecuteCommand(IMessage& message) {
    if (const CommandType make = m_commandMap.Get(message.Name())) return make()->Execute(message);

    // Receivers are collected before any is called, because a handler may register or remove views
    // and so change the map.
    std::vector<engine::Handle<View>> views;
    for (const auto& [view, names] : m_viewCmdMap) {
        if (!view) m_viewCmdMap.Remove(view);
        if (Holds(names, message.Name())) views.push_back(view);
    }
    for (const engine::Handle<View> view : views) {
        // Tested again here, since an earlier handler may have destroyed this view.
        if (view) view->OnMessage(message);
    }
}

}  // namespace rivod
