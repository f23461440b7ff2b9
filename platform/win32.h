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
#include "platform/kernel.h"
#include "platform/code_page.h"
#include "platform/ole.h"
#include "platform/window_class.h"
#include "platform/window.h"
#include "platform/message.h"
#include "platform/input.h"
#include "platform/rect.h"
#include "platform/defwnd.h"
#include "platform/sysinfo.h"
#include "platform/paint.h"
#include "platform/dc.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/region.h"
#include "platform/font.h"
#include "platform/text.h"
#include "platform/resource.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"
#endif
