// Length auto-detection: the width of the typed number, from its count of
// characters, confirmed by the user.
#include "controller/controller.h"
#include "controller/messages.h"

namespace controller {

int len_auto(Window& w) {
    // Read as wide as the longest length allows: the length is what is sought.
    char text[max_box_size] = {};
    w.get_text(number_box, text, length_of(window_max_length).box_chars + 1);
    return detected_length(settings.base, text, window_max_length);
}

bool auto_detect(Window& w) {
    if (settings.base == Base::dec) {
        w.message(text::auto_detect_decimal, text::note_title, MessageStyle::information);
        return false;
    }
    const int old_len = settings.length;
    int len = len_auto(w);
    if (len < 1) len = 1;
    if (len > window_max_length) {
        w.message(text::auto_detect_too_big, text::note_title, MessageStyle::information);
        len = window_max_length;
    }
    // The dialog shows the length found; Cancel puts the old one back.
    settings.length = len;
    if (w.confirm_length() == 0) settings.length = old_len;
    return true;
}

}  // namespace controller
