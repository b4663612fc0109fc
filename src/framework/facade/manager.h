#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "framework/facade/facade.h"

namespace rivod {

/// The root of the framework's components.
class Base : public engine::Component {
protected:
    static AppFacade& facade() { return AppFacade::Instance(); }

    /// Has the view hear the notifications of these names.
    static void RegisterMessage(engine::Handle<View> view, std::span<const std::string> names);
    static void RemoveMessage(engine::Handle<View> view, std::span<const std::string> names);
};

/// The base of the named managers.
class Manager : public Base {};

/// The base of components that receive the facade's notifications.
class View : public Base, public IView {
public:
    void OnMessage(IMessage&) override {}
};

}  // namespace rivod
