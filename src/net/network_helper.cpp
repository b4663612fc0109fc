/*
 * Gives the wall clock in milliseconds and logs packets, each as two entries: the id and counters
 * read from its head, then its bytes in hexadecimal.
 */
#include "net/network_helper.h"

#include "base/date_time.h"
#include "base/log.h"
#include "engine/core/time.h"
#include "net/packet_data.h"

namespace rivod::BrenkGame::Util {
namespace {

std::string Stamp() {
    return base::DateTime::FromUnixMicroseconds(engine::Time::WallMicroseconds())
        .ToLocalTime()
        .ToString("yyyy-MM-dd HH:mm:ss.ffff");
}

std::string Hexadecimal(std::string_view data) {
    std::string text;
    // The cast makes a byte of 0xFF print as FF; the bytes 10 and 255 give "0A FF ", with the
    // space at the end.
    for (const char byte : data) text += base::Format("{0:X2} ", static_cast<std::uint8_t>(byte));
    return text;
}

}  // namespace

std::uint64_t NetworkHelper::GetTickCount() {
    // Follows the wall clock, so it can jump when that is set; 1,234,567 microseconds give 1234.
    return static_cast<std::uint64_t>(engine::Time::WallMicroseconds() / 1000);
}

void NetworkHelper::PrintDataSend(std::string_view data) {
    const auto head = Network::PacketHead::ParseFromArray(data);
    base::Log("{0}：[消息发送]，消息ID:{1}, 消息序号:{2}, 确认序号:{3}", Stamp(), head.id, head.seq, head.ack);
    base::Log("{0}：[发送数据], 长度:{1}, 内容:{2}", Stamp(), data.size(), Hexadecimal(data));
}

void NetworkHelper::PrintDataRecv(std::string_view data) {
    const auto head = Network::PacketHead::ParseFromArray(data);
    base::Log("{0}：[消息接收], 消息ID:{1}, 消息序号:{2}, 确认序号:{3}", Stamp(), head.id, head.seq, head.ack);
    base::Log("{0}：[接收数据], 内容:{1}", Stamp(), Hexadecimal(data));
}

}  // namespace rivod::BrenkGame::Util
