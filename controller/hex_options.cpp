// Display options for hexadecimal results: the "0x" prefix and lower-case
// letters. Both rewrite the third result box after a conversion.
#include "controller/controller.h"

namespace controller {

namespace {

// A hexadecimal result of the longest length, with its prefix.
constexpr int buffer_size = max_length / 4 + 3;

void rewrite_third_box(Window& w, bool prefix_0x, bool lower) {
    char src[buffer_size] = {};
    char dst[result_size] = {};
    w.get_text(result_box3, src, buffer_size);
    if (src[0] == '\0') return;
    w.set_text(result_box3, hex_display(src, prefix_0x, lower, dst));
}

}  // namespace

void do_C_hex(Window& w) { rewrite_third_box(w, true, false); }

void do_C_small(Window& w) { rewrite_third_box(w, false, true); }

void toggle_C_hex(Window& w) {
    settings.prefix_0x = !settings.prefix_0x;
    w.check_menu(menu_C_hex, settings.prefix_0x);
}

void toggle_C_small(Window& w) {
    settings.lower = !settings.lower;
    w.check_menu(menu_C_small, settings.lower);
}

}  // namespace controller
