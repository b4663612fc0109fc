#pragma once

#include <memory>
#include <string>

namespace rivod::engine {

/// A shared resource: a picture, mesh, sound, text or template. Held by shared_ptr, loaded from a bundle or made by
/// code. Main thread only.
class Asset : public std::enable_shared_from_this<Asset> {
public:
    Asset();
    /// A copy is a new asset, with an id of its own.
    Asset(const Asset& other);
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Drawn from the same numbers as the ids of objects and components.
    int InstanceId() const { return m_instanceId; }

    /// Gives up the content although others still hold the asset. They must find it empty but safe to use.
    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }

    /// An independent copy, or null for a kind that can't be copied.
    virtual std::shared_ptr<Asset> Clone() const { return nullptr; }

private:
    virtual void OnDestroy() {}

    std::string m_name;
    int m_instanceId;
    bool m_destroyed = false;
};

/// Whether there is an asset and it has not been destroyed.
template <class T>
bool IsAlive(const std::shared_ptr<T>& asset) {
    return asset && !asset->IsDestroyed();
}

}  // namespace rivod::engine
