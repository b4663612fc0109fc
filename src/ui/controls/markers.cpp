/*
 * Registers three components and lists the fields that a template can fill; the one with behaviour
 * of its own invokes an event at a click.
 */
#include "ui/controls/markers.h"

namespace rivod {

RIVOD_COMPONENT(PointerTrigger, "PointerTrigger");
RIVOD_COMPONENT(UIExport, "UIExport");
RIVOD_COMPONENT(BackPackItemSaleSelect, "BackPackItemSaleSelect");

void PointerTrigger::Describe(engine::Fields<PointerTrigger>& fields) {
    fields.Add("OnClick", &PointerTrigger::OnClick);
}

// An entry is no component, so it has a field list but no registration.
void UIExport::ExportInfo::Describe(engine::Fields<ExportInfo>& fields) {
    fields.Add("obj", &ExportInfo::obj).Add("name", &ExportInfo::name).Add("type", &ExportInfo::type);
}

void UIExport::Describe(engine::Fields<UIExport>& fields) {
    fields.Add("exportGameobject", &UIExport::exportGameobject).Add("exportPath", &UIExport::exportPath);
}

}  // namespace rivod
