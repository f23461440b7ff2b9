// The process entry: main elsewhere, WinMain on Windows; both run the program to its end.
#include "shell/shell.h"
#include "ui/program.h"

#ifdef _WIN32
#include "shell/system_dll_search.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    search_dlls_in_system_folder_only();
    run_program(xiaomian_program());
}
#else
int main() { run_program(xiaomian_program()); }
#endif
