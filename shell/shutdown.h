// Ending the process: the normal end after the loop; fatal_error's end is declared with the shell's calls.
#pragma once

// Runs the exit routines, releases what the shell holds and ends the process with the loop's quit code.
[[noreturn]] void normal_end(int quit_code);
