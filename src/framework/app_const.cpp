/*
 * Puts the framework's root folder directly below the application's data path.
 */
#include "framework/app_const.h"

#include "engine/platform/application.h"

namespace rivod::HostFramework {

std::string AppConst::FrameworkRoot() {
    return engine::Application::DataPath() + "/HostFramework";
}

}  // namespace rivod::HostFramework
