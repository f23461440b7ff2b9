// Hands a web address to the system shell, which opens it in the default browser.
#pragma once

void open_web_page(const char* address);
