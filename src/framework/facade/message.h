/*
 * Defines what travels from a sender to a command or view: a name, a script value as body and an
 * optional type. Receivers get the message by reference and can replace its body or type, which
 * later receivers of the same message then see. The name has no setter, so routing cannot change
 * on the way.
 */
#pragma once

#include <optional>
#include <string>

#include "framework/facade/controller.h"
#include "script/values.h"

namespace rivod {

/// A notification that goes through the facade.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const script::Variant& Body() const = 0;
    virtual void SetBody(script::Variant body) = 0;
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

class Message : public IMessage {
public:
    explicit Message(std::string name, script::Variant body = {}, std::optional<std::string> type = {})
        : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type)) {}

    const std::string& Name() const override { return m_name; }
    const script::Variant& Body() const override { return m_body; }
    void SetBody(script::Variant body) override { m_body = std::move(body); }
    const std::optional<std::string>& Type() const override { return m_type; }
    void SetType(std::optional<std::string> type) override { m_type = std::move(type); }
    std::string ToString() const override;

private:
    std::string m_name;
    script::Variant m_body;
    // Empty means that no type was given, which differs from an empty string: ToString writes
    // "null" only for the former.
    std::optional<std::string> m_type;
};

/// What a worker reports: a notification's name and its body.
struct NotiData {
    std::string evName;
    script::Variant evParam;
};

}  // namespace rivod
