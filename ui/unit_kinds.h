// The unit kinds of this program.
#pragma once
#include "shell/unit_kind.h"

extern const unit_kind window_kind;
extern const unit_kind label_kind;
extern const unit_kind picture_button_kind;

// All three, as the description names them.
extern const unit_kind_table program_unit_kinds;
