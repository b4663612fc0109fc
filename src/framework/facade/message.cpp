/*
 * Renders a message as three labelled lines, writing "null" for a nil body or a missing type.
 */
#include "framework/facade/message.h"

namespace rivod {

std::string Message::ToString() const {
    return base::Format("Notification Name: {0}\nBody:{1}\nType:{2}", m_name,
                        m_body.IsNil() ? "null" : m_body.ToString(), m_type.value_or("null"));
}

}  // namespace rivod
