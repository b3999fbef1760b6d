// The functions the host exports to plug-ins, by signature string.
#pragma once

#include <map>
#include <string>

namespace lm3::host {

void AddExportedFunctions(std::map<std::wstring, void*>& functions);

}  // namespace lm3::host
