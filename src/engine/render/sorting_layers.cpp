/*
 * Keeps the ordered names of the sorting layers and measures a layer's place from "Default".
 * Define sets the list; otherwise a question about another name takes it from the project, and
 * asks again next time if the project has none.
 */
#include "engine/render/sorting_layers.h"

#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

class LayerList {
public:
    void Assign(std::vector<std::string> names) {
        m_names = std::move(names);
        // Once assigned, the list is never empty and always holds "Default". TakeFromProject
        // therefore leaves it alone, and ValueOf can rely on finding "Default".
        if (!IndexOf(SortingLayers::kDefault)) m_names.emplace(m_names.begin(), SortingLayers::kDefault);
    }

    /// The package may be opened after the first question.
    void TakeFromProject() {
        const base::Json* list = m_names.empty() ? builtin::Project().Find("sortingLayers") : nullptr;
        if (!list) return;
        std::vector<std::string> names;
        base::Guarded([&] {
            for (const base::Json& name : list->AsArray()) names.push_back(name.AsString());
        });
        Assign(std::move(names));
    }

    std::optional<int> IndexOf(std::string_view name) const {
        const auto found = std::ranges::find(m_names, name);
        return found == m_names.end() ? std::nullopt : std::optional<int>(found - m_names.begin());
    }

private:
    std::vector<std::string> m_names;
};

const LayerList& CurrentList() {
    LayerList& list = Service<LayerList>();
    list.TakeFromProject();
    return list;
}

}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    Service<LayerList>().Assign(std::move(names));
}

bool SortingLayers::Exists(std::string_view name) {
    return name == kDefault || CurrentList().IndexOf(name);
}

int SortingLayers::ValueOf(std::string_view name) {
    if (name == kDefault) return 0;
    const LayerList& list = CurrentList();
    const std::optional<int> index = list.IndexOf(name);
    // With "Back", "Default", "Front" the values are -1, 0 and 1.
    return index ? *index - *list.IndexOf(kDefault) : 0;
}

}  // namespace rivod::engine
