#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/host_memory.h"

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

protected:
    /// What every asset made by a script's call is charged until it says what it holds: its record, name and
    /// properties.
    static constexpr std::size_t kOverhead = 1024;

    /// Charges a script's call for the bytes that the asset is about to hold, in place of what it was charged.
    /// Throws Error "not enough memory", and keeps the old charge, when they don't fit. Shrinking never fails.
    void ChargeFor(std::size_t bytes) {
        const std::size_t all = kOverhead + bytes;
        if (std::cmp_less_equal(all, m_charge.Bytes())) {
            m_charge.ShrinkTo(static_cast<std::int64_t>(all));
        } else {
            m_charge = HostMemory::Take(all);
        }
    }

private:
    virtual void OnDestroy() {}

    std::string m_name;
    int m_instanceId;
    bool m_destroyed = false;
    HostMemory::Charge m_charge;
};

/// Whether there is an asset and it has not been destroyed.
template <class T>
bool IsAlive(const std::shared_ptr<T>& asset) {
    return asset && !asset->IsDestroyed();
}

}  // namespace rivod::engine
