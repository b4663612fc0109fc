#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace rivod::engine {

class Text;

/// Finds the enabled texts whose meshes went out of date by themselves: the font's atlas changed under them, or
/// they lie in the world and are now seen much larger or smaller. A service.
class TextWatcher {
public:
    void Add(Text& text);
    void Remove(Text& text);
    void Check();

private:
    std::vector<Handle<Text>> m_texts;
};

}  // namespace rivod::engine
