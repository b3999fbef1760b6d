// The script face of the window drawing device DrawDeviceD3D.
#include "plugin/draw_device_d3d.h"
#include "plugin/script_classes.h"
#include "plugin/shared_members.h"

namespace lm3 {
namespace {

// Scripts receive the address as a plain integer, which holds no reference: it is valid only as
// long as the device object lives.
void GetInterface(DrawDeviceD3D& self, tTJSVariant* result) {
  *result = tTJSVariant(self.GetInterface());
}
void GetDestWidth(DrawDeviceD3D& self, tTJSVariant* result) {
  *result = tTJSVariant(self.GetDestWidth());
}
void GetDestHeight(DrawDeviceD3D& self, tTJSVariant* result) {
  *result = tTJSVariant(self.GetDestHeight());
}
// GetPrimaryLayers hands over one reference to a new array. The script value has to take over that
// reference, or each read of the property would leak an array.
void GetPrimaryLayers(DrawDeviceD3D& self, tTJSVariant* result) {
  *result = AdoptedObjectValue(self.GetPrimaryLayers());
}

// Starts from the members shared by both kinds of target and adds the read-only properties of the
// window device, so a change to the shared list also reaches the class D3D.
std::vector<ScriptMember> Members() {
  std::vector<ScriptMember> members = shared_members::TargetMembers<DrawDeviceD3D>();
  members.insert(members.end(),
                 {ReadOnlyProperty<DrawDeviceD3D, GetInterface>(L"interface"),
                  ReadOnlyProperty<DrawDeviceD3D, GetDestWidth>(L"destWidth"),
                  ReadOnlyProperty<DrawDeviceD3D, GetDestHeight>(L"destHeight"),
                  ReadOnlyProperty<DrawDeviceD3D, shared_members::GetChildren<DrawDeviceD3D>>(
                      L"children"),
                  ReadOnlyProperty<DrawDeviceD3D, GetPrimaryLayers>(L"primaryLayers")});
  return members;
}

}  // namespace

// The member list is assembled once, on the first call, and the same class object is returned from
// then on.
const ScriptClass& DrawDeviceD3DScriptClass() {
  static const ScriptClass scriptClass =
      MakeScriptClass<DrawDeviceD3D>(L"DrawDeviceD3D", Members());
  return scriptClass;
}

}  // namespace lm3
