/*
 * Arrive and Release each set their own flag, and the call that finds the other flag already set
 * runs GiveBack, which does nothing while the runtime quits.
 */
#include "characters/resource_use.h"

#include "engine/core/runtime.h"
#include "resources/resource_manager.h"

namespace rivod {

bool ResourceUse::Arrive() {
    m_arrived = true;
    if (m_released) GiveBack();
    return !m_released;
}

void ResourceUse::Release() {
    // The exchange makes a repeated Release do nothing.
    if (!std::exchange(m_released, true) && m_arrived) GiveBack();
}

void ResourceUse::GiveBack() const {
    if (!engine::Runtime::Current().IsQuitting()) HostFramework::ResourceManager::ReleaseResource(m_name);
}

}  // namespace rivod
