// Process and thread functions of the kernel.
#pragma once
#include "platform/types.h"

DWORD GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size);
HMODULE GetModuleHandleA(LPCSTR module_name);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
DWORD GetCurrentThreadId();
DWORD GetTickCount();
[[noreturn]] void ExitProcess(UINT exit_code);
