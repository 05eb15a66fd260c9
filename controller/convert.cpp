// The Convert command of the window: read the number box, compute the
// conversion, show its results in the three result boxes and its error in a
// message box; a Yes corrects the number box and converts again.
#include "controller/controller.h"
#include "controller/internal.h"
#include "controller/messages.h"

namespace controller {

namespace {

enum class Next { done, remove_sign, refine };

// What one run shows: the results (or "--"), then at most one message.
Next show(Window& w, const Conversion& c) {
    ne = c.converted() ? 1 : 0;
    w.set_text(result_box1, c.results[0]);
    w.set_text(result_box2, c.results[1]);
    w.set_text(result_box3, c.results[2]);
    switch (c.error) {
        case Error::none:
            return Next::done;
        case Error::empty:
            w.message(text::error_0x01, text::error_title, MessageStyle::information);
            return Next::done;
        case Error::sign:
            return w.message(text::error_0x04, text::error_title, MessageStyle::question) == Answer::yes
                       ? Next::remove_sign
                       : Next::done;
        case Error::invalid:
            return w.message(text::error_0x02, text::error_title, MessageStyle::question) == Answer::yes
                       ? Next::refine
                       : Next::done;
        case Error::out_of_range:
            w.message(text::error_0x03, text::error_title, MessageStyle::information);
            return Next::done;
        case Error::expression:  // the window reads no expressions
            return Next::done;
    }
    return Next::done;
}

}  // namespace

void start(Window& w) {
    // A Yes to 0x02 or 0x04 corrects the number box and converts again from
    // the start. Each correction needs a fresh Yes and makes the text
    // shorter or leaves only characters of the base, so the loop ends.
    for (;;) {
        // Kept off the stack: a conversion has room for the longest float
        // texts, which this window never shows.
        static Conversion c;
        char box[max_box_size];
        w.get_text(number_box, box, length_of(settings.length).box_chars + 1);
        convert(settings, box, false, c);
        switch (show(w, c)) {
            case Next::done:
                return;
            case Next::remove_sign:
                remove_sign(w);
                break;
            case Next::refine:
                refine(w);
                break;
        }
    }
}

}  // namespace controller
