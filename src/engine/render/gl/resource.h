#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace rivod::engine::gl {

/// The base of whatever owns GL names. Assets may outlive the context, which takes their names with it.
class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    bool IsLost() const { return m_context.expired(); }

protected:
    Resource() = default;
    ~Resource() = default;

private:
    /// Made after the window, and so destroyed before it.
    struct ContextLife {
        std::shared_ptr<void> token = std::make_shared<char>();
    };

    std::weak_ptr<void> m_context = Service<ContextLife>().token;
};

template <class T>
bool IsUsable(const std::unique_ptr<T>& resource) {
    return resource && !resource->IsLost();
}

}  // namespace rivod::engine::gl
