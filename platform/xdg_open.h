#pragma once
#include <cstddef>
#include <string>

bool spawn_xdg_open(const std::string& address);
void reap_opened_children();
size_t unreaped_opened_children();
