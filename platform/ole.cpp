// OLE has nothing to set up here; the layer keeps Windows' nesting count so uninitialise pairs up.
#include "platform/win32.h"

namespace {
int ole_depth = 0;
}

HRESULT OleInitialize(LPVOID) { return ole_depth++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
    if (ole_depth > 0) --ole_depth;
}
