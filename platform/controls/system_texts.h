// The texts the layer itself shows, as a Chinese Windows shows them: GBK, built from UTF-8 source.
#pragma once

extern const char text_ok_button[];  // the message box's OK button
