// Tells the program's running window that its resolution changed, as Windows does when the
// window moves to a monitor of another scale: WM_DPICHANGED with the new DPI, and the
// rectangle suggested at it, the window's own scaled by new over old about its top-left corner.
// The rectangle is written into the program's memory, where the message's pointer must lead:
// this message's lParam is not carried across processes.
//
//   send_dpi_change NEW_DPI OLD_DPI   prints the suggested rectangle; status 0 once handled

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: send_dpi_change NEW_DPI OLD_DPI\n");
    return 2;
  }
  const int dpi = std::atoi(argv[1]), old_dpi = std::atoi(argv[2]);
  const HWND window = FindWindowW(L"OGLWin", L"Tellumbra");
  if (!window || dpi <= 0 || old_dpi <= 0) {
    std::fprintf(stderr, "send_dpi_change: no window, or no resolution\n");
    return 1;
  }
  RECT now{};
  GetWindowRect(window, &now);
  const RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, dpi, old_dpi),
                       now.top + MulDiv(now.bottom - now.top, dpi, old_dpi)};
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  void* there = process ? VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                        : nullptr;
  if (!there || !WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr)) {
    std::fprintf(stderr, "send_dpi_change: cannot write into the program\n");
    return 1;
  }
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there),
                                           SMTO_ABORTIFHUNG, 10000, &result);
  VirtualFreeEx(process, there, 0, MEM_RELEASE);
  CloseHandle(process);
  RECT client{};
  GetClientRect(window, &client);
  std::printf("suggested %ld,%ld %ldx%ld, client now %ldx%ld\n", static_cast<long>(suggested.left),
              static_cast<long>(suggested.top), static_cast<long>(suggested.right - suggested.left),
              static_cast<long>(suggested.bottom - suggested.top), static_cast<long>(client.right),
              static_cast<long>(client.bottom));
  return sent ? 0 : 1;
}
