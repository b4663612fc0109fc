/*
 * Checks the byte layout of what goes over the wire: frames, the cipher's keystream, packet heads,
 * serialized messages and server addresses. Expected bytes are mostly written out by hand, so a
 * change of format shows up even when both directions change together. The cipher keeps its state
 * from frame to frame; a sender and a receiver stay in step only if each handles every byte once
 * and in order.
 */
#include "net/framer.h"

#include <numeric>

#include "engine/math/random.h"
#include "net/messages.pb.h"
#include "net/network_helper.h"
#include "net/packet_data.h"
#include "net/protobuf_serializer.h"
#include "net/server_address.h"
#include "support/engine_test.h"

namespace rivod::BrenkGame::Network {
namespace {

using namespace std::string_literals;
using Util::ProtobufSerializer;
using WireTest = test::EngineTest;

std::string Unframe(Framer& framer, const std::string& frame) {
    // Reading the prefix advances the keystream, so it must happen once and before the content.
    // The mask leaves the length, while the unmasked prefix goes on to UnpackPacket with its
    // compression flag.
    const std::uint32_t prefix = framer.UnpackPrefix({frame[0], frame[1], frame[2], frame[3]});
    return framer.UnpackPacket(prefix, frame.substr(Framer::PH_LEN, prefix & Framer::PACKET_MASK));
}

TEST_F(WireTest, AFrameIsItsBytesUnderTheKeystream) {
    const std::string packet = PacketData{{101, 0x0102, 0xFFFE}, ""}.ToArray();
    // Numbers are little-endian: length 6, id 101 as 65 00, then 02 01 and FE FF. The s suffix
    // keeps the zero bytes, at the first of which a plain literal would end.
    EXPECT_EQ(Framer("", true).PackPacket(packet), "\x06\0\0\0\x65\0\x02\x01\xFE\xFF"s);
    // The published keystream of the key 01..08 begins 97 ab 8a 1b f0 af b9 61 32 f2 f6 72 58 da 15 a8.
    Framer keyed(*ParseNetworkKey("0102030405060708"), true);
    // Each byte is the plain one XORed with the keystream: 06 with 97 gives 91, 65 with f0 gives
    // 95.
    EXPECT_EQ(keyed.PackPacket(packet), "\x91\xAB\x8A\x1B\x95\xAF\xBB\x60\xCC\x0D"s);
    // The same packet looks different the second time, because the keystream goes on at its
    // eleventh byte: 06 with f6 gives F0.
    EXPECT_EQ(keyed.PackPacket(packet).substr(0, 6), "\xF0\x72\x58\xDA\x70\xA8"s);
    EXPECT_FALSE(ParseNetworkKey("01020304050607zz"));

    Util::NetworkHelper::PrintDataSend(packet);
    EXPECT_TRUE(m_log.Contains("消息ID:101, 消息序号:258, 确认序号:65534"));
    EXPECT_TRUE(m_log.Contains("长度:6, 内容:65 00 02 01 FE FF "));
}

TEST_F(WireTest, CompressionStartsAbove128BytesAndABadStreamCostsOneFrame) {
    EXPECT_EQ(Framer("", true).PackPacket(std::string(128, 'a')).substr(0, 4), "\x80\0\0\0"s);
    // The first byte is left out, as it depends on the deflated size. 40 in the prefix's top byte
    // marks compression, and 78 9C is the usual start of a zlib stream.
    EXPECT_EQ(Framer("", true).PackPacket(std::string(129, 'a')).substr(1, 5), "\0\0\x40\x78\x9C"s);

    Framer sender("key", true), receiver("key", true);
    const std::string big(500'000, 'b');
    std::string damaged = sender.PackPacket(big);
    // The last byte belongs to zlib's checksum. Flipping a bit keeps the length, so the receiver's
    // keystream stays in step and the next frame can be read.
    damaged.back() ^= 1;
    EXPECT_THROW(Unframe(receiver, damaged), base::Error);
    EXPECT_EQ(Unframe(receiver, sender.PackPacket(big)), big);

    Framer clear("", true);
    // The prefix is 0x3FFF0002: the mask drops the high bits and leaves 2, so just "ok" is taken
    // from "okay".
    EXPECT_EQ(Unframe(clear, "\x02\0\xFF\x3Fokay"s), "ok");
}

/// The cipher as its definition gives it, a byte at a time, beside which the project's runs in pieces.
std::string Keystream(std::string_view key, std::size_t length) {
    std::array<std::uint8_t, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    // RC4's key schedule. The key repeats when shorter than 256 bytes, while bytes beyond the
    // 256th have no effect; an empty key would divide by zero.
    for (std::size_t i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<std::uint8_t>(key[i % key.size()])) % 256;
        std::swap(state[i], state[j]);
    }
    std::string stream;
    for (std::size_t x = 0, y = 0; stream.size() < length;) {
        x = (x + 1) % 256;
        y = (y + state[x]) % 256;
        std::swap(state[x], state[y]);
        stream += static_cast<char>(state[(state[x] + state[y]) % 256]);
    }
    return stream;
}

TEST_F(WireTest, TheKeystreamRunsOnAcrossPiecesOfAnySize) {
    engine::Random random(7);
    // The lengths lie on both sides of the 256 bytes of state, so repeated and cut-off keys are
    // both covered.
    for (const std::size_t keyLength : {1, 5, 8, 255, 256, 300}) {
        std::string key(keyLength, '\0');
        for (char& byte : key) byte = static_cast<char>(random.Range(0, 256));
        Crypt cipher;
        cipher.SetKey(key);
        std::string stream;
        while (stream.size() < 5000) {
            // Enciphering zeros yields the keystream itself, which can then be compared directly.
            std::string piece(random.Range(0, 300), '\0');
            cipher.Encrypt(piece);
            stream += piece;
        }
        EXPECT_EQ(stream, Keystream(key, stream.size())) << "a key of " << keyLength << " bytes";
    }
}

TEST_F(WireTest, BuffersKeptFromFrameToFrameChangeNoByte) {
    Framer sender("key", true), fresh("key", true), receiver("key", true);
    std::string frame, content;
    // Large sizes come before small ones, so bytes left over in a reused buffer would show. 128
    // and 129 lie on the two sides of the compression limit.
    for (const std::size_t size : {200'000, 0, 1, 128, 129, 3, 60'000, 10}) {
        std::string packet(size, '\0');
        for (std::size_t i = 0; i < size; ++i) packet[i] = static_cast<char>(i % 7 == 0 ? i : 'x');
        sender.PackPacket(packet, frame);
        EXPECT_EQ(frame, fresh.PackPacket(packet)) << size;
        const std::uint32_t prefix = receiver.UnpackPrefix({frame[0], frame[1], frame[2], frame[3]});
        content.assign(frame, Framer::PH_LEN, prefix & Framer::PACKET_MASK);
        receiver.UnpackPacketInPlace(prefix, content);
        EXPECT_EQ(content, packet) << size;
    }
}

TEST_F(WireTest, AcknowledgementsWrap) {
    const std::tuple<std::uint16_t, std::uint16_t, bool> cases[] = {
        {10, 10, true}, {10, 9, false}, {65530, 3, true}, {3, 65530, false}};
    for (const auto& [sent, ack, acknowledged] : cases)
        EXPECT_EQ((PacketHead{0, 0, ack}.Acknowledges(sent)), acknowledged);
}

TEST_F(WireTest, DefaultsAreNeverWrittenButEmptyBytesAre) {
    Packet::TokenLoginReq login;
    login.set_isfirst(false);
    login.mutable_token()->set_signature("");
    login.mutable_token()->set_accid(300);
    // The token is field 1 with three bytes, and in it field 2 holds 300 as the varint AC 02. The
    // false flag and the empty signature leave no trace.
    EXPECT_EQ(ProtobufSerializer::Serialize(login), "\x0A\x03\x10\xAC\x02"s);

    Packet::PlayerValuesSync values;
    values.add_values()->set_key(0);
    values.set_source(-1);
    // The element is written with length 0 although its key is the default, so the number of
    // elements survives. Minus one takes ten bytes as a varint.
    EXPECT_EQ(ProtobufSerializer::Serialize(values), "\x0A\0\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01"s);

    Packet::ScriptCallNtf call;
    call.set_buff("");
    EXPECT_EQ(ProtobufSerializer::Serialize(call), "\x0A\0"s);
}

TEST_F(WireTest, AnUnknownFieldParsesButAnUnlistedValueDoesNot) {
    // 48 07 is field 9 with the value 7, which the message does not know and skips.
    EXPECT_EQ(ProtobufSerializer::Deserialize<Packet::LogoutNtf>("\x08\x03\x48\x07")->reason(), 3);
    EXPECT_FALSE(ProtobufSerializer::Deserialize<Packet::LogoutNtf>("\x08\x07"));
    // The field announces 127 bytes and none follow.
    EXPECT_FALSE(ProtobufSerializer::Deserialize<Packet::LoginRep>("\x12\x7F"));
    EXPECT_EQ(m_log.Count("Protobuf deserialize error "), 2);
}

TEST_F(WireTest, AnAddressSplitsAtItsLastColon) {
    EXPECT_EQ(ServerAddress::Parse("a:b:99")->host, "a:b");
    // In turn: no colon, an empty port, a trailing letter, a negative number and one above 65535.
    for (const char* bad : {"host", "host:", "host:9x", "host:-1", "host:70000"})
        EXPECT_FALSE(ServerAddress::Parse(bad));
}

}  // namespace
}  // namespace rivod::BrenkGame::Network
