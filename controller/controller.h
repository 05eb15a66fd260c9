// The conversion controller: the settings of the running program and the
// commands that act on them and on the main window's boxes.
//
// The window's settings are one Settings value, as qns and the page hold
// theirs: the commands declared here and the length dialogs write it, the
// window code reads it (status line, dialogs).
#pragma once

#include "controller/conversion.h"
#include "controller/window.h"

namespace controller {

// ---- Settings ------------------------------------------------------------------
// The window program's settings: base, mode, length (1..window_max_length),
// the hexadecimal display options; error 0x03 names a word up to its longest.
extern Settings settings;
// The settings at process start and after Reload default settings (which
// keeps the hexadecimal options): decimal, unsigned, 32 bits.
constexpr Settings window_defaults() {
    Settings s;
    s.longest = window_max_length;
    return s;
}
// Conversion-done flag of one Convert run.
extern int ne;
// Error selected for the error-information window: one of ErrorInfo.
extern int em;

// The values of em: errors 0x01 to 0x04 by their number, and the 0xFF text,
// which Convert never raises, by a number of its own.
enum ErrorInfo : int {
    error_info_0x01 = 1, error_info_0x02, error_info_0x03, error_info_0x04,
    error_info_0xFF = 1616,
};

// Puts every setting back to its value at process start. The program never
// needs it; tests do.
void reset_process_state();

// The short name of a base ("Dec", "Bin", "Oct", "Hex"): the number box's
// label while it is the input base.
const char* base_name(Base base);

// ---- Settings and their commands ---------------------------------------------
void init_main_window(Window& w);     // what the main window's initialisation does
void set_base(Window& w, Base base);  // commands 490..493: flags and labels
void set_mode(Mode mode);             // commands 494..496
void reload_defaults(Window& w);      // command 1418
void refresh(Window& w);              // command 418
void refresh_and_reload(Window& w);   // command 1413
void select_error_info(int command);  // the menu_error_* commands: sets em

// ---- Convert, corrections, hexadecimal options --------------------------------
void start(Window& w);        // command 411, the Convert command
void remove_sign(Window& w);  // command 908
void refine(Window& w);       // command 1419
void do_C_hex(Window& w);
void do_C_small(Window& w);
void toggle_C_hex(Window& w);    // command 907
void toggle_C_small(Window& w);  // command 909

// ---- Length auto-detection ----------------------------------------------------
int len_auto(Window& w);  // bits that the number box occupies, unclamped
// Command 419. Returns false when it refuses the decimal base (nothing
// changed, no redraw), true when the status line must be redrawn.
bool auto_detect(Window& w);

}  // namespace controller
