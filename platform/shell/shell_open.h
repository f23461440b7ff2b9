// The shell's "open" of a document or address.
#pragma once
#include "platform/types.h"

HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int show_command);
