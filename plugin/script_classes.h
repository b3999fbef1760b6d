// The plug-in's three script classes.
#pragma once

#include "plugin/script_binding.h"

namespace lm3 {

const ScriptClass& LumoraScriptClass();
const ScriptClass& D3DScriptClass();
const ScriptClass& DrawDeviceD3DScriptClass();

}  // namespace lm3
