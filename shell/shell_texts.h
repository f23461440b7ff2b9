// The shell's own texts, in GBK (written in UTF-8 in shell_texts.cpp.in).
#pragma once

extern const char text_description_unreadable[];
extern const char text_start_window_failed[];
extern const char text_event_window_missing[];
extern const char text_event_unit_missing[];
extern const char text_event_unit_invalid[];
extern const char text_error_caption[];
extern const char text_runtime_error[];
extern const char text_error_message_label[];
