/*
 * Registers each axis, for as long as it lives, in one list shared through the service lookup;
 * reads by name search that list.
 */
#include "ui/joystick/virtual_axis.h"

#include <cmath>
#include <vector>

#include "engine/core/runtime.h"

namespace rivod {
namespace {

struct RegisteredAxes : std::vector<const VirtualAxis*> {};

}  // namespace

float VirtualAxis::Read(std::string_view name) {
    float strongest = 0;
    for (const VirtualAxis* axis : engine::Service<RegisteredAxes>()) {
        // The comparison is strict, so of -1 and 1 the axis registered first wins.
        if (axis->m_name == name && std::abs(axis->m_value) > std::abs(strongest)) strongest = axis->m_value;
    }
    return strongest;
}

VirtualAxis::VirtualAxis(std::string name) : m_name(std::move(name)) {
    engine::Service<RegisteredAxes>().push_back(this);
}

VirtualAxis::~VirtualAxis() {
    if (auto* axes = engine::FindService<RegisteredAxes>()) std::erase(*axes, this);
}

}  // namespace rivod
