// The program's event handlers: each opens one fixed address.
#include "ui/handlers.h"

#include "web/open_web_page.h"
#include "web/web_addresses.h"

handler_result on_dish_clicked(const event_record&) {
    open_web_page(dish_page_address);
    return no_value();
}

// Receives x, y and key_state; none of them changes what is opened.
handler_result on_banner_pressed(const event_record&) {
    open_web_page(banner_page_address);
    return no_value();
}

namespace {
const handler_entry entries[] = {
    {"on_dish_clicked", on_dish_clicked},
    {"on_banner_pressed", on_banner_pressed},
};
}  // namespace

const handler_table program_handler_table{entries};
