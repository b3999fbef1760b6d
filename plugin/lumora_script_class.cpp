// The script face of the effect player Lumora.
#include "plugin/lumora.h"
#include "plugin/script_classes.h"
#include "plugin/shared_members.h"

namespace lm3 {
namespace {

void GetVisible(Lumora& self, tTJSVariant* result) { *result = BooleanValue(self.GetVisible()); }
void SetVisible(Lumora& self, const tTJSVariant& value) { self.SetVisible(value.AsBoolean()); }
void GetMode2D(Lumora& self, tTJSVariant* result) { *result = BooleanValue(self.GetMode2D()); }
void SetMode2D(Lumora& self, const tTJSVariant& value) { self.SetMode2D(value.AsBoolean()); }
void GetPlaying(Lumora& self, tTJSVariant* result) { *result = BooleanValue(self.IsPlaying()); }

// The thunk has already refused calls with fewer than 7 arguments, so the body indexes param[0] to
// param[6] without a check; extra arguments are ignored.
tjs_error SetPerspective(Lumora& self, tTJSVariant*, tjs_int, tTJSVariant** param) {
  std::array<float, 7> perspective;
  for (int i = 0; i < 7; ++i) perspective[i] = ToFloat(*param[i]);
  self.SetPerspective(perspective);
  return kTjsOk;
}

tjs_error LoadEffect(Lumora& self, tTJSVariant*, tjs_int, tTJSVariant** param) {
  self.LoadEffect(param[0]->AsString(), param[1]->AsString(), param[2]->AsBoolean());
  return kTjsOk;
}

tjs_error Clear(Lumora& self, tTJSVariant*, tjs_int, tTJSVariant**) {
  // Erasing a slot runs its destructor, which gives the effect back; the player keeps any manager
  // it has, so a later load need not wait.
  self.Clear();
  return kTjsOk;
}

tjs_error SetMatrix(Lumora& self, tTJSVariant*, tjs_int, tTJSVariant** param) {
  std::array<float, 16> m;
  // Argument 0 is the slot name, so matrix element 15 comes from param[16], which is why the entry
  // asks for 17 arguments.
  for (int i = 0; i < 16; ++i) m[i] = ToFloat(*param[1 + i]);
  self.SetMatrix(param[0]->AsString(), m);
  return kTjsOk;
}

// The argument count of each method entry must cover the highest index its body reads, because the
// bodies rely on the thunk's check.
std::vector<ScriptMember> Members() {
  std::vector<ScriptMember> members = shared_members::ChildMembers<Lumora>();
  members.insert(members.end(),
                 {Property<Lumora, GetVisible, SetVisible>(L"visible"),
                  Property<Lumora, GetMode2D, SetMode2D>(L"mode2d"),
                  ReadOnlyProperty<Lumora, GetPlaying>(L"playing"),
                  Method<Lumora, 7, SetPerspective>(L"setPerspective"),
                  Method<Lumora, 3, LoadEffect>(L"loadEffect"),
                  Method<Lumora, 0, Clear>(L"clear"),
                  Method<Lumora, 17, SetMatrix>(L"setMatrix")});
  return members;
}

}  // namespace

const ScriptClass& LumoraScriptClass() {
  // Built on the first call and kept until the program ends, so the references captured by the
  // registration steps stay valid.
  static const ScriptClass scriptClass = MakeScriptClass<Lumora>(L"Lumora", Members());
  return scriptClass;
}

}  // namespace lm3
