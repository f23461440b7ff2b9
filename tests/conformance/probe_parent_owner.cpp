// Parents and owners: what GetParent, GetAncestor, GetWindow and GWLP_HWNDPARENT answer for
// children, owned popups and top-level windows, what SetParent and creation accept, and the tree
// queries (IsChild, GetDlgCtrlID, FindWindowExA, the window's long values).
#include "tests/conformance/logging_window.h"

void run_probe() {
    // The order in which top-level windows hear of the program's activation is the activation probe's.
    leave_out_message(WM_ACTIVATEAPP);
    HWND top = make_window("Top", 0, WS_POPUP, 0, 0, 300, 200);
    HWND child = make_window("Child", 0, WS_CHILD, 10, 10, 100, 80, top, reinterpret_cast<HMENU>(5));
    HWND grandchild = make_window("Grand", 0, WS_CHILD, 1, 1, 20, 20, child, reinterpret_cast<HMENU>(6));
    HWND owned = make_window("Owned", 0, WS_POPUP, 0, 0, 50, 50, child);
    HWND owned2 = make_window("Owned2", 0, WS_POPUP, 0, 0, 50, 50, owned);
    HWND plain = make_window("Plain", 0, WS_POPUP, 0, 0, 50, 50);
    for (HWND hwnd : {top, child, grandchild, owned, owned2, plain}) trace_relations(hwnd);

    trace("-- popup and child styles together");
    HWND both = make_window("Both", 0, WS_POPUP | WS_CHILD, 0, 0, 10, 10);
    trace("without parent: %s", both ? "created" : "failed");
    if (both) trace_relations(both);
    HWND both_parented = make_window("BothP", 0, WS_POPUP | WS_CHILD, 0, 0, 10, 10, top);
    trace("with parent: %s", both_parented ? "created" : "failed");
    if (both_parented) trace_relations(both_parented);
    trace("child without parent: %s", make_window("Orphan", 0, WS_CHILD, 0, 0, 10, 10) ? "created" : "failed");

    trace("-- tree");
    trace("IsChild top/grand=%d child/grand=%d grand/top=%d top/top=%d top/owned=%d", IsChild(top, grandchild),
          IsChild(child, grandchild), IsChild(grandchild, top), IsChild(top, top), IsChild(top, owned));
    trace("GetDlgCtrlID child=%d grand=%d top=%d", GetDlgCtrlID(child), GetDlgCtrlID(grandchild), GetDlgCtrlID(top));
    trace("GW_CHILD top=%s child=%s grand=%s", handle_name(GetWindow(top, GW_CHILD)).c_str(),
          handle_name(GetWindow(child, GW_CHILD)).c_str(), handle_name(GetWindow(grandchild, GW_CHILD)).c_str());
    HWND second = make_window("Second", 0, WS_CHILD, 0, 0, 5, 5, top);
    trace("siblings: first=%s last=%s next(child)=%s prev(child)=%s next(second)=%s",
          handle_name(GetWindow(child, GW_HWNDFIRST)).c_str(), handle_name(GetWindow(child, GW_HWNDLAST)).c_str(),
          handle_name(GetWindow(child, GW_HWNDNEXT)).c_str(), handle_name(GetWindow(child, GW_HWNDPREV)).c_str(),
          handle_name(GetWindow(second, GW_HWNDNEXT)).c_str());
    trace("FindWindowExA child by class=%s after child=%s by title=%s none=%s",
          handle_name(FindWindowExA(top, nullptr, "Logged", nullptr)).c_str(),
          handle_name(FindWindowExA(top, child, "logged", nullptr)).c_str(),
          handle_name(FindWindowExA(top, nullptr, nullptr, "SECOND")).c_str(),
          handle_name(FindWindowExA(top, nullptr, "NoSuchClass", nullptr)).c_str());
    trace("FindWindowExA top level by title=%s",
          handle_name(FindWindowExA(nullptr, nullptr, "Logged", "plain")).c_str());

    trace("-- long values");
    trace("id=%ld style=%08x exstyle=%08x instance-is-module=%d", long(GetWindowLongPtrA(child, GWLP_ID)),
          unsigned(GetWindowLongA(child, GWL_STYLE)), unsigned(GetWindowLongA(child, GWL_EXSTYLE)),
          GetWindowLongPtrA(child, GWLP_HINSTANCE) == reinterpret_cast<LONG_PTR>(GetModuleHandleA(nullptr)));
    // One call a line where calls change what later ones see: argument order is the compiler's.
    trace("SetWindowLongPtrA id old=%ld", long(SetWindowLongPtrA(child, GWLP_ID, 9)));
    trace("id new=%ld", long(GetWindowLongPtrA(child, GWLP_ID)));
    trace("user data old=%ld", long(SetWindowLongPtrA(child, GWLP_USERDATA, 42)));
    trace("user data new=%ld", long(GetWindowLongPtrA(child, GWLP_USERDATA)));
    trace("top style=%08x", unsigned(GetWindowLongA(top, GWL_STYLE)));
    trace("%s", z_order(top).c_str());
    trace("-- owner through GWLP_HWNDPARENT");
    trace("old=%s",
          relative(reinterpret_cast<HWND>(SetWindowLongPtrA(plain, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owned))))
              .c_str());
    trace_relations(plain);
    trace("old=%s", relative(reinterpret_cast<HWND>(SetWindowLongPtrA(plain, GWLP_HWNDPARENT, 0))).c_str());
    trace_relations(plain);

    trace("-- SetParent");
    trace("grand to top: old=%s", relative(SetParent(grandchild, top)).c_str());
    trace_relations(grandchild);
    trace("into its own child: old=%s", relative(SetParent(top, child)).c_str());
    trace("child under its former child: old=%s", relative(SetParent(child, grandchild)).c_str());
    trace_relations(child);
    trace("stale parent: old=%s", relative(SetParent(grandchild, reinterpret_cast<HWND>(0x7654))).c_str());
    trace("top-level popup into top: old=%s", relative(SetParent(plain, top)).c_str());
    trace_relations(plain);
    trace("back to the desktop: old=%s", relative(SetParent(plain, nullptr)).c_str());
    trace_relations(plain);

    trace("-- stale and null");
    DestroyWindow(second);
    trace("GetParent=%s GetAncestor=%s GetWindow=%s IsChild=%d GetDlgCtrlID=%d GetWindowLongA=%ld",
          handle_name(GetParent(second)).c_str(), handle_name(GetAncestor(second, GA_ROOT)).c_str(),
          handle_name(GetWindow(second, GW_OWNER)).c_str(), IsChild(top, second), GetDlgCtrlID(second),
          long(GetWindowLongA(second, GWL_STYLE)));
    trace("null: GetParent=%s GetWindow=%s SetParent=%s FindWindowExA=%s", handle_name(GetParent(nullptr)).c_str(),
          handle_name(GetWindow(nullptr, GW_CHILD)).c_str(), handle_name(SetParent(nullptr, top)).c_str(),
          handle_name(FindWindowExA(second, nullptr, nullptr, nullptr)).c_str());
    DestroyWindow(top);
    DestroyWindow(plain);
}
