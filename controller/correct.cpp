// Corrections of the number box: Remove sign and Refine input. Convert uses
// them as well, after a Yes to error 0x04 or 0x02.
#include "controller/controller.h"
#include "engine/engine.h"

namespace controller {

namespace {

void correct_box(Window& w, Error e) {
    char src[max_box_size] = {};
    char dst[max_box_size] = {};
    w.get_text(number_box, src, length_of(settings.length).box_chars + 1);
    // Nothing to remove leaves the box as it is.
    if (e == Error::sign && engine::is_signed(src) == 0) return;
    w.set_text(number_box, corrected(settings.base, e, src, dst));
}

}  // namespace

void remove_sign(Window& w) { correct_box(w, Error::sign); }

void refine(Window& w) { correct_box(w, Error::invalid); }

}  // namespace controller
