// The settings of the running program and the commands that only change them.
#include "controller/controller.h"
#include "controller/internal.h"
#include "controller/messages.h"

namespace controller {

// Process-wide state that every command in this file reads or changes; it starts as the window's
// defaults.
Settings settings = window_defaults();
int ne = 0;
int em = 0;

// Puts settings, ne and em back to the values they have at program start.
void reset_process_state() {
    settings = window_defaults();
    ne = 0;
    em = 0;
}

namespace {

// Label i names the base that box i shows, as box_base orders it. For example, hex input gives the
// labels Hex, Dec, Bin, Oct.
void write_labels(Window& w, Base base) {
    static constexpr int boxes[4] = {label_number, label_result1, label_result2, label_result3};
    for (int i = 0; i < 4; ++i) w.set_text(boxes[i], name_of(box_base(base, i)).label);
}

// Keeps the user's 0x-prefix and lower-case choices across the reset; every other setting returns
// to window_defaults.
void load_default_settings() {
    Settings s = window_defaults();
    s.prefix_0x = settings.prefix_0x;
    s.lower = settings.lower;
    settings = s;
}

}  // namespace

const char* base_name(Base base) { return name_of(base).label; }

void clear_results(Window& w) {
    w.set_text(result_box1, text::no_result);
    w.set_text(result_box2, text::no_result);
    w.set_text(result_box3, text::no_result);
}

void init_main_window(Window& w) {
    settings.base = Base::dec;
    settings.mode = Mode::us;
    settings.prefix_0x = false;
    settings.lower = false;
    // Clearing the boxes and writing the decimal labels matches the base just set to dec.
    refresh(w);
    write_labels(w, Base::dec);
}

void set_base(Window& w, Base base) {
    settings.base = base;
    write_labels(w, base);
}

void set_mode(Mode mode) { settings.mode = mode; }

// Only the settings and the labels change; the number and result boxes keep their text, unlike
// refresh_and_reload.
void reload_defaults(Window& w) {
    load_default_settings();
    write_labels(w, Base::dec);
}

// Writes 0 in signed decimal to the number box, then the no-result text to each of the three
// result boxes.
void refresh(Window& w) {
    w.set_int(number_box, 0, false);
    clear_results(w);
}

void refresh_and_reload(Window& w) {
    load_default_settings();
    refresh(w);
    write_labels(w, Base::dec);
}

// Maps a Help > Error messages command to its error-information selector in em; a command not in
// the table leaves em unchanged.
void select_error_info(int command) {
    static constexpr struct {
        int command;
        int selector;
    } items[] = {
        {menu_error_0x01, error_info_0x01}, {menu_error_0x02, error_info_0x02},
        {menu_error_0x03, error_info_0x03}, {menu_error_0x04, error_info_0x04},
        {menu_error_0xFF, error_info_0xFF},
    };
    for (const auto& item : items) {
        if (item.command == command) em = item.selector;
    }
}

}  // namespace controller
