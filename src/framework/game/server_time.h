#pragma once

#include <cstdint>

namespace rivod {

/// The server's clock, in milliseconds since 1970-01-01. Until the first Init it reads as the device's.
class ServerTime {
public:
    /// Takes the server's universal and local time as of now.
    static void Init(double time, double localTime);

    static std::uint64_t GetCurTime();
    static std::uint64_t GetCurLocalTime();
};

}  // namespace rivod
