// The View current lengths dialog (Length > View current lengths).
#include "controller/controller.h"
#include "ui/dialogs.h"
#include "ui/resource.h"

INT_PTR CALLBACK DialogLenProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: {
            // The three boxes show the Length fields for the stored length; the dialog only reads
            // the settings.
            const controller::Length l = controller::length_of(controller::settings.length);
            SetDlgItemInt(hwnd, IDC_VIEW_BIN, static_cast<UINT>(l.len), FALSE);
            SetDlgItemInt(hwnd, IDC_VIEW_OCT, static_cast<UINT>(l.l_oct), FALSE);
            SetDlgItemInt(hwnd, IDC_VIEW_HEX, static_cast<UINT>(l.l_hex), FALSE);
            return 1;
        }
        // Only Cancel ends the dialog, which includes Escape and the close box; every command is
        // reported as handled.
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, 0);
            return 1;
        default:
            return 0;
    }
}
