#pragma once

#include <cstdint>
#include <string_view>

namespace rivod::BrenkGame::Util {

class NetworkHelper {
public:
    /// Milliseconds since 1970-01-01 UTC, on the engine's clock.
    static std::uint64_t GetTickCount();

    // For diagnosis: they log a packet's head and every byte, so never give them a login request.
    static void PrintDataSend(std::string_view data);
    static void PrintDataRecv(std::string_view data);
};

}  // namespace rivod::BrenkGame::Util
