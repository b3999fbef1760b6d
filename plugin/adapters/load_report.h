#ifndef LUMORA_PLUGIN_ADAPTERS_LOAD_REPORT_H
#define LUMORA_PLUGIN_ADAPTERS_LOAD_REPORT_H

namespace lm3 {

class ManagerServices;

// The debugger output of every effect load: the effect's total lifetime,
// then a rule and the type, name and value of each element of its user data.
// Each line is cut to fit 260 bytes with its terminator.
void WriteTotalLifetime(const void* file, ManagerServices& services);
void WriteUserData(const void* file, ManagerServices& services);

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_LOAD_REPORT_H
