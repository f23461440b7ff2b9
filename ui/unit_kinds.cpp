#include "ui/unit_kinds.h"

const unit_kind* find_unit_kind(std::string_view name) {
    for (const unit_kind* kind : {&window_kind, &label_kind, &picture_button_kind})
        if (name == kind->name) return kind;
    return nullptr;
}
