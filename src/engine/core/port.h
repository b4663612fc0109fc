#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace rivod::engine {

/// Where a floor finds what it needs of a higher one. The lower floor declares Interface in its ports.h, and the
/// application wires the real thing in; a test wires its own or none.
template <class Interface>
class Port {
public:
    static void Wire(std::unique_ptr<Interface> implementation) {
        Service<Port>().m_implementation = std::move(implementation);
    }

    /// Null while nothing is wired.
    static Interface* Find() {
        const Port* port = FindService<Port>();
        return port ? port->m_implementation.get() : nullptr;
    }

private:
    std::unique_ptr<Interface> m_implementation;
};

}  // namespace rivod::engine
