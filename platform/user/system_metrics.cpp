// System metrics: the screen's size from the display, the sizes of icons, cursors, borders and captions.
#include "platform/user/system_metrics.h"

#include "platform/system_state.h"
#include "platform/win32.h"

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return display().screen_size().cx;
    case SM_CYSCREEN: return display().screen_size().cy;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CYCAPTION: return 23;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}
