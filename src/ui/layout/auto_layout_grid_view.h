#pragma once

#include "engine/core/core.h"

namespace rivod {

/// When it starts, sizes the cells of the grid beside it so that its columns and rows fill the rectangle.
class AutoLayoutGridView : public engine::Component {
public:
    static void Describe(engine::Fields<AutoLayoutGridView>& fields);

private:
    void OnStart() override;

    int m_columns = 1;
    int m_rows = 1;
};

}  // namespace rivod
