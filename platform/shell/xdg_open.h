#pragma once
#include <string>

bool spawn_xdg_open(const std::string& address);
