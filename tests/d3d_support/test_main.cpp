// The main of every Windows test program.
//
// GoogleTest on Windows keeps its per-thread records (SCOPED_TRACE, failures)
// with a watcher thread it starts at a thread's first record. Under Wine a
// thread that is still starting when the program ends is killed half-way
// through its start and takes the process down with a segmentation fault,
// after the tests have passed; a short test on a busy machine ends that soon.
// So the watcher of the main thread is started before the first test, and the
// tests run only once it has started: the loader reports each thread that has
// started to the program's thread callback.
//
// Once the results are written the process ends at once. The wineserver gives
// a process whose Windows side has ended one second to be gone and then kills
// it, and the exit code with it; an ordinary exit spends that second in the
// DLLs' detach, the C runtime's exit handlers and the graphics driver's
// destructors, which on a busy machine sometimes do not finish in time.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Signalled by each thread that has finished starting.
HANDLE g_threadStarted = nullptr;

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH && g_threadStarted) SetEvent(g_threadStarted);
}

}  // namespace

// The loader calls the callbacks of the sections .CRT$XLA to .CRT$XLZ.
extern "C" __attribute__((section(".CRT$XLF"), used))
const PIMAGE_TLS_CALLBACK lumora_thread_event_callback = OnThreadEvent;

int main(int argc, char** argv) {
  g_threadStarted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!g_threadStarted) return 1;
  testing::InitGoogleTest(&argc, argv);
  { testing::ScopedTrace firstRecord(__FILE__, __LINE__, "start the record watcher"); }
  WaitForSingleObject(g_threadStarted, INFINITE);
  const int result = RUN_ALL_TESTS();
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
