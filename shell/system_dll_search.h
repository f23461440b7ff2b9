// Windows only: where DLLs loaded after start are looked for.
#pragma once

// Every DLL loaded from here on (the shell's, imported when first called, and what the system loads for
// it) comes from the system folder only. Called first thing.
void search_dlls_in_system_folder_only();
