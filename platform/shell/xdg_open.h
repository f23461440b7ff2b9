// Opening an address with the desktop's handler: xdg-open with the address as its one argument.
#pragma once
#include <string>

bool spawn_xdg_open(const std::string& address);
