// The process entry: main elsewhere, WinMain on Windows; both run the program to its end.
#include "shell/shell.h"
#include "ui/program.h"

#ifdef _WIN32
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { run_program(xiaomian_program()); }
#else
int main() { run_program(xiaomian_program()); }
#endif
