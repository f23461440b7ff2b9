// Windows only: DLLs found in the system folder only, never beside the executable (where anyone who can
// write to a download folder could plant one).
#include "shell/system_dll_search.h"

#include <string>

#include "platform/win32.h"

namespace {

using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
HINSTANCE WINAPI shell_execute_first_call(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                          LPCSTR directory, INT show);

}  // namespace

// The slot the program's calls of ShellExecuteA go through (the system header declares it imported): shell32
// is loaded when it is first called, not at start, so that it comes after the search was limited.
extern "C" {
ShellExecuteAFunction shell_execute_slot __asm__("__imp__ShellExecuteA@24") = shell_execute_first_call;
}

namespace {

// By its full path in the system folder; what it imports in turn is looked for as the search allows.
HMODULE load_system_dll(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryW(path.c_str());
}

HINSTANCE WINAPI shell_execute_first_call(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                          LPCSTR directory, INT show) {
    constexpr INT_PTR dll_not_found = 32;  // SE_ERR_DLLNOTFOUND
    HMODULE shell = load_system_dll(L"shell32.dll");
    FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteA") : nullptr;
    if (!found) return reinterpret_cast<HINSTANCE>(dll_not_found);
    shell_execute_slot = reinterpret_cast<ShellExecuteAFunction>(reinterpret_cast<void*>(found));
    return shell_execute_slot(owner, operation, file, parameters, directory, show);
}

}  // namespace

void search_dlls_in_system_folder_only() {
    // Resolved by name: Windows 7 has it only with an update, and starts without it then.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    constexpr DWORD search_system32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC found = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
    if (!found) return;
    reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(found))(search_system32);
}
