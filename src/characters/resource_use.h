#pragma once

#include <string>

namespace rivod {

/// The use of a resource that an asynchronous load counts. It can be given back only once the load has ended, so the
/// owner and the load's callback share one of these, and whichever of the two comes last gives it back.
class ResourceUse {
public:
    explicit ResourceUse(std::string name) : m_name(std::move(name)) {}

    /// For the load's callback. False when the owner has released the use meanwhile.
    bool Arrive();
    /// For the owner.
    void Release();

    bool HasArrived() const { return m_arrived; }
    bool IsReleased() const { return m_released; }

private:
    void GiveBack() const;

    std::string m_name;
    bool m_arrived = false;
    bool m_released = false;
};

}  // namespace rivod
