// The layer's start, as the process starts: the controls register the system's window classes.
#include "platform/layer_start.h"

#include "platform/controls/system_classes.h"

void start_layer() { register_system_classes(); }
