#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/strings.h"
#include "engine/core/scene_object.h"
#include "framework/facade/controller.h"
#include "framework/facade/names.h"

namespace rivod::script {
class Variant;
}

namespace rivod {

/// The registry of named managers, and the door to the controller. The one facade is AppFacade::Instance().
class Facade {
public:
    /// What is registered under the name, when it is a T. Otherwise the first active T of the loaded scenes, which
    /// moves under the object "GameManager", or a new T on that object. Throws Error when that object is missing.
    template <class T>
    engine::Handle<T> AddManager(std::string_view name) {
        return AddManager(name, engine::ComponentType::Of<T>()).template As<T>();
    }
    engine::Handle<engine::Component> AddManager(std::string_view name, const engine::ComponentType& type);
    /// Does nothing when the name is taken.
    void AddManager(std::string_view name, engine::Handle<engine::Component> manager);

    /// Empty when the name is not registered, or its manager is no T.
    template <class T>
    engine::Handle<T> GetManager(std::string_view name) const {
        return FindManager(name).template As<T>();
    }
    /// Destroys the manager too.
    void RemoveManager(std::string_view name);

    /// The object named "GameManager"; empty while there is none.
    engine::Handle<engine::SceneObject> AppGameManager();

    void RegisterCommand(std::string_view name, CommandType type);
    void RemoveCommand(std::string_view name);
    bool HasCommand(std::string_view name) const;
    void RegisterMultiCommand(CommandType type, std::span<const std::string> names);
    void RemoveMultiCommand(std::span<const std::string> names);
    void SendMessageCommand(std::string name, const script::Variant& body);

private:
    engine::Handle<engine::Component> FindManager(std::string_view name) const;

    base::StringMap<engine::Handle<engine::Component>> m_Managers;
    engine::Handle<engine::SceneObject> m_GameManager;
};

class AppFacade : public Facade {
public:
    static AppFacade& Instance();

    /// Runs the command "StartUp", which the application has registered, and removes it.
    void StartUp();
};

}  // namespace rivod
