// OLE has nothing to set up here; the layer keeps Windows' nesting count so uninitialise pairs up.
#include "platform/system_state.h"
#include "platform/win32.h"

HRESULT OleInitialize(LPVOID) { return sys().ole_depth++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
    if (sys().ole_depth > 0) --sys().ole_depth;
}
