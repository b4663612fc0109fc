#pragma once

#include <string>

#include "engine/core/component.h"

namespace rivod {
namespace engine {
class InputField;
}

/// Cuts an input field's text to a length when an edit ends.
class UICharLimit : public engine::Component {
public:
    static void Describe(engine::Fields<UICharLimit>& fields);

    /// Also raises the field's own limit for typing to that length, but never lowers it.
    void SetCharLimit(int limit);
    /// Starts to watch the field, once.
    void OnEnable() override;

    /// 0 or less for none.
    int CharLimit = 0;

private:
    void Cut(const std::string& text);

    engine::Handle<engine::InputField> m_input;
    bool m_watching = false;
};

}  // namespace rivod
