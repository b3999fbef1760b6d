// The script face of the off-screen target D3D.
#include "plugin/offscreen_target.h"
#include "plugin/script_classes.h"
#include "plugin/shared_members.h"

namespace lm3 {
namespace {

// Needs one argument, as param[0] is read without looking at the count. A failed update reaches
// the script as a false result, not as an error code.
tjs_error UpdateToLayer(D3D& self, tTJSVariant* result, tjs_int, tTJSVariant** param) {
  *result = BooleanValue(self.UpdateToLayer(param[0]->AsObjectNoAddRef()));
  return kTjsOk;
}

std::vector<ScriptMember> Members() {
  std::vector<ScriptMember> members = shared_members::TargetMembers<D3D>();
  members.push_back(Method<D3D, 1, UpdateToLayer>(L"updateToLayer"));
  return members;
}

}  // namespace

// Built on the first call; later calls return the same object.
const ScriptClass& D3DScriptClass() {
  static const ScriptClass scriptClass = MakeScriptClass<D3D>(L"D3D", Members());
  return scriptClass;
}

}  // namespace lm3
