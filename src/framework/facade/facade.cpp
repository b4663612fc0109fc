/*
 * Maps names to manager components and passes commands and messages on to the one Controller. A
 * manager asked for by type is taken from the registry, then from the active scene objects, and is
 * created on the "GameManager" object only as a last resort. Messages are delivered synchronously,
 * so a send returns after its receivers have run.
 */
#include "framework/facade/facade.h"

#include "engine/core/runtime.h"
#include "framework/facade/message.h"

namespace rivod {
namespace {

engine::Handle<engine::Component> FindActive(const engine::ComponentType& type) {
    for (const engine::Handle<engine::SceneObject> root : engine::SceneObject::AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        if (const auto found = root->GetComponentInChildren(type)) return found;
    }
    return {};
}

}  // namespace

engine::Handle<engine::Component> Facade::AddManager(std::string_view name, const engine::ComponentType& type) {
    // A taken name decides the result before the type is looked at; the typed overload then casts
    // what it gets.
    if (m_Managers.contains(name)) return FindManager(name);

    const engine::Handle<engine::SceneObject> home = AppGameManager();
    if (!home) throw base::Error("there is no object \"GameManager\" for the manager {0}", name);
    engine::Handle<engine::Component> manager = FindActive(type);
    if (!manager) {
        // Reached only when no active object carries the type, so a component placed in the scene
        // by hand is preferred to a second one.
        manager = home->AddComponent(type);
    } else if (!home->GetTransform()->IsChildOf(manager->GetTransform())) {
        manager->GetTransform()->SetParent(home->GetTransform());
    }
    AddManager(name, manager);
    return manager;
}

void Facade::AddManager(std::string_view name, engine::Handle<engine::Component> manager) {
    m_Managers.emplace(name, manager);
}

void Facade::RemoveManager(std::string_view name) {
    // The lookup has to come before the erase, which drops the handle.
    engine::Destroy(FindManager(name));
    m_Managers.erase(std::string(name));
}

engine::Handle<engine::SceneObject> Facade::AppGameManager() {
    // The cached handle is looked up again whenever it is empty, so an object that appears later
    // is still found.
    if (!m_GameManager) m_GameManager = engine::SceneObject::Find("GameManager");
    return m_GameManager;
}

void Facade::RegisterCommand(std::string_view name, CommandType type) {
    Controller::Instance().RegisterCommand(name, type);
}

void Facade::RemoveCommand(std::string_view name) {
    Controller::Instance().RemoveCommand(name);
}

bool Facade::HasCommand(std::string_view name) const {
    return Controller::Instance().HasCommand(name);
}

void Facade::RegisterMultiCommand(CommandType type, std::span<const std::string> names) {
    for (const std::string& name : names) RegisterCommand(name, type);
}

void Facade::RemoveMultiCommand(std::span<const std::string> names) {
    for (const std::string& name : names) RemoveCommand(name);
}

void Facade::SendMessageCommand(std::string name, const script::Variant& body) {
    // The message lives on this stack frame, so a receiver must copy what it wants to keep after
    // its handler returns.
    Message message(std::move(name), body);
    Controller::Instance().ExecuteCommand(message);
}

engine::Handle<engine::Component> Facade::FindManager(std::string_view name) const {
    const auto found = m_Managers.find(name);
    return found == m_Managers.end() ? nullptr : found->second;
}

AppFacade& AppFacade::Instance() {
    return engine::Service<AppFacade>();
}

void AppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP, nullptr);
    // Removed after its run, so a second StartUp would find no command and reach only views that
    // listen for the name.
    RemoveCommand(NotiConst::START_UP);
}

}  // namespace rivod
