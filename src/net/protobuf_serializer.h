#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace rivod::BrenkGame::Util {

/// Messages to bytes and back, with two rules that the library doesn't keep by itself: a default value is never
/// written, and a value that its enumeration doesn't list fails the whole message. A failure is logged and gives none.
class ProtobufSerializer {
public:
    static std::optional<std::string> Serialize(const google::protobuf::Message& instance);

    template <class Message>
    static std::optional<Message> Deserialize(std::string_view data) {
        std::optional<Message> message(std::in_place);
        if (!Parse(data, *message)) message.reset();
        return message;
    }

private:
    static bool Parse(std::string_view data, google::protobuf::Message& message);
};

}  // namespace rivod::BrenkGame::Util
