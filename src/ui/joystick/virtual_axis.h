#pragma once

#include <string>
#include <string_view>

namespace rivod {

/// A named value from -1 to 1 that an on-screen control writes and anyone may read. It is registered while it lives.
class VirtualAxis {
public:
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";

    /// Of the axes of that name, the value furthest from 0; 0 when there is none.
    static float Read(std::string_view name);

    explicit VirtualAxis(std::string name);
    ~VirtualAxis();
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    void SetValue(float value) { m_value = value; }

private:
    std::string m_name;
    float m_value = 0;
};

}  // namespace rivod
