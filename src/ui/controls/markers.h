#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/core/event.h"

// Components that only carry what a template gives them.

namespace rivod {

/// A click without the look and the states of a button.
class PointerTrigger : public engine::Component, public engine::PointerClickHandler {
public:
    static void Describe(engine::Fields<PointerTrigger>& fields);

    void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(); }

    engine::Event<> OnClick;
};

/// Names a panel's objects for export tools. The client does nothing with it.
class UIExport : public engine::Component {
public:
    struct ExportInfo {
        static void Describe(engine::Fields<ExportInfo>& fields);

        engine::Handle<engine::SceneObject> obj;
        std::string name;
        std::string type;
    };

    static void Describe(engine::Fields<UIExport>& fields);

    std::vector<ExportInfo> exportGameobject;
    std::string exportPath;
};

/// Marks a bag item that can be picked for sale.
class BackPackItemSaleSelect : public engine::Component {};

}  // namespace rivod
