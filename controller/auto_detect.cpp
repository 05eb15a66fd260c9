// Length auto-detection: the width of the typed number, from its count of
// characters, confirmed by the user.
#include "controller/controller.h"
#include "controller/messages.h"

namespace controller {

int len_auto(Window& w) {
    // Read as wide as the longest length allows: the length is what is sought.
    char text[max_box_size] = {};
    w.get_text(number_box, text, length_of(window_max_length).box_chars + 1);
    return detected_length(current_settings().base, text, window_max_length);
}

bool auto_detect(Window& w) {
    if (!bin && !oct && !hex) {
        w.message(text::auto_detect_decimal, text::note_title, MessageStyle::information);
        return false;
    }
    const int old_len = len;
    len = len_auto(w);
    if (len < 1) len = 1;
    if (len > window_max_length) {
        w.message(text::auto_detect_too_big, text::note_title, MessageStyle::information);
        len = window_max_length;
    }
    // The dialog shows len; Cancel puts the old length back.
    if (w.confirm_length() == 0) len = old_len;
    update_lens(len);
    return true;
}

}  // namespace controller
