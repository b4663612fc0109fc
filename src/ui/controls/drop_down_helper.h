#pragma once

#include "engine/core/core.h"
#include "script/values.h"

namespace rivod {

/// Lets a script fill and follow the drop-down beside it.
class DropDownHelper : public engine::Component {
public:
    /// Collects titles from the `first` to the `last`, which appends them all to the options that are there.
    void AddOption(std::string title, bool first, bool last);
    int GetDropDownValue() const;
    void SetValue(int value);

    /// Gets the new index, once the component has started.
    ScriptFunctionRef OnOptionsChanged;

private:
    void OnStart() override;

    void Report(int index) { OnOptionsChanged.CallIfSet(index); }

    std::vector<std::string> m_titles;
};

}  // namespace rivod
