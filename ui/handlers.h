// The program's event handlers, and the table that names them for the window description.
#pragma once
#include "shell/event_record.h"

handler_result on_dish_clicked(const event_record& record);
handler_result on_banner_pressed(const event_record& record);

extern const handler_table program_handler_table;
