// The window classes the system provides to every program, registered when first needed.
#pragma once

void register_system_classes();
