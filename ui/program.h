// This program as the shell runs it: its routines, unit kinds, handlers and window description.
#pragma once
#include "shell/program_definition.h"

const program_definition& xiaomian_program();
// The program's exit routine, which its start routine registers; it does nothing.
void exit_routine();
