// The unit kinds of this program, as the description names them.
#include "ui/unit_kinds.h"

namespace {
const unit_kind* const kinds[] = {&window_kind, &label_kind, &picture_button_kind};
}  // namespace

const unit_kind_table program_unit_kinds{kinds};
