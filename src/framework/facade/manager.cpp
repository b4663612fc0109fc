/*
 * Registers the three base component types and forwards a view's subscriptions to the Controller,
 * which holds them; the components themselves keep no list of names.
 */
#include "framework/facade/manager.h"

namespace rivod {

RIVOD_COMPONENT(Base, "Base");
RIVOD_COMPONENT(Manager, "Manager");
RIVOD_COMPONENT(View, "View");

void Base::RegisterMessage(engine::Handle<View> view, std::span<const std::string> names) {
    Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(engine::Handle<View> view, std::span<const std::string> names) {
    Controller::Instance().RemoveViewCommand(view, names);
}

}  // namespace rivod
