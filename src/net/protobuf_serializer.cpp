/*
 * Wraps protobuf's own encoder and decoder in passes that use reflection. Before writing, a
 * private copy is stripped of single fields that hold a default, which leaves the caller's message
 * untouched. After reading, the unknown fields are searched for enumeration values that the
 * library has set aside.
 */
#include "net/protobuf_serializer.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "base/log.h"

namespace rivod::BrenkGame::Util {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Judges by zero, false or empty, not by a default declared in the schema. A present int32 of 0 is
// cleared, one of 7 is kept. Types without a case, such as double, also count as not default.
bool HoldsDefault(const Message& message, const FieldDescriptor* field) {
    const google::protobuf::Reflection& read = *message.GetReflection();
    switch (field->type()) {
        case FieldDescriptor::TYPE_INT32: return read.GetInt32(message, field) == 0;
        case FieldDescriptor::TYPE_INT64: return read.GetInt64(message, field) == 0;
        case FieldDescriptor::TYPE_UINT32: return read.GetUInt32(message, field) == 0;
        case FieldDescriptor::TYPE_UINT64: return read.GetUInt64(message, field) == 0;
        case FieldDescriptor::TYPE_ENUM: return read.GetEnumValue(message, field) == 0;
        case FieldDescriptor::TYPE_BOOL: return !read.GetBool(message, field);
        case FieldDescriptor::TYPE_STRING: return read.GetString(message, field).empty();
        default: return false;  // Bytes and sub-messages are written whenever they are present.
    }
}

// Works from the outside in and removes only single scalar fields. A sub-message that ends up
// empty stays present and is still written, with length zero.
void ClearDefaults(Message& message) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    // A snapshot of the present fields, so clearing one inside the loop doesn't disturb the
    // iteration.
    std::vector<const FieldDescriptor*> present;
    reflection.ListFields(message, &present);
    for (const FieldDescriptor* field : present) {
        // Repeated fields are expected to hold messages, as the reflection call below isn't valid
        // for repeated scalars.
        if (field->is_repeated()) {
            for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                ClearDefaults(*reflection.MutableRepeatedMessage(&message, field, i));
            }
        } else if (field->message_type()) {
            ClearDefaults(*reflection.MutableMessage(&message, field));
        } else if (HoldsDefault(message, field)) {
            reflection.ClearField(&message, field);
        }
    }
}

/// The library files an unlisted value among the unknown fields. No sub-message of the protocol has an enumeration.
const FieldDescriptor* FindUnlistedValue(const Message& message) {
    const google::protobuf::UnknownFieldSet& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        // A number that the descriptor doesn't know is passed over; only one that belongs to a
        // known enumeration field counts as a fault.
        const FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(unknown.field(i).number());
        if (field && field->enum_type()) return field;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> ProtobufSerializer::Serialize(const Message& instance) {
    const std::unique_ptr<Message> copy(instance.New());
    copy->CopyFrom(instance);
    ClearDefaults(*copy);
    std::string bytes;
    if (copy->SerializeToString(&bytes)) return bytes;
    base::LogError("Protobuf serialize error {0} is too large", instance.GetTypeName());
    return std::nullopt;
}

bool ProtobufSerializer::Parse(std::string_view data, Message& message) {
    // Stays empty exactly when both checks pass, so it serves as the log text and as the result.
    std::string fault;
    if (!message.ParseFromArray(data.data(), static_cast<int>(data.size()))) {
        fault = "the bytes are no " + message.GetTypeName();
    } else if (const FieldDescriptor* field = FindUnlistedValue(message)) {
        fault = field->full_name() + " has an unlisted value";
    }
    if (!fault.empty()) base::LogError("Protobuf deserialize error {0}", fault);
    return fault.empty();
}

}  // namespace rivod::BrenkGame::Util
