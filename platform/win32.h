// The Win32 subset the program is written against: the real system headers on
// Windows, our own layer everywhere else.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#include <ole2.h>
#else
#include "platform/types.h"
#include "platform/constants.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/code_page.h"
#include "platform/kernel/ole.h"
#include "platform/user/window_class.h"
#include "platform/user/window.h"
#include "platform/user/message.h"
#include "platform/user/input.h"
#include "platform/user/rect.h"
#include "platform/user/defwnd.h"
#include "platform/user/system_colours.h"
#include "platform/user/system_metrics.h"
#include "platform/user/paint.h"
#include "platform/gdi/dc.h"
#include "platform/user/window_dc.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/region.h"
#include "platform/text/font.h"
#include "platform/text/text.h"
#include "platform/user/resource.h"
#include "platform/controls/message_box.h"
#include "platform/shell/shell_open.h"
#endif
