// --bytes and --format=c: bytes as text before their readings, the errors of
// a byte sequence, and a reading's pattern as a C initialiser.
#include <cstdio>
#include <cstring>

#include "cli/display.h"
#include "cli/json.h"
#include "cli/writers.h"

namespace cli {

namespace {

// The bytes' texts, in the order every format lists them.
struct ByteText {
    const char* name;   // json's key, tsv's header
    const char* title;  // the text's label
    int (*write)(const unsigned char*, int, char*, int, int*);
};
// Wraps bytes_ascii to fit the ByteText signature and always reports zero invalid sequences.
// JsonWriter::bytes compares t.write against this function's address to leave out an "_invalid"
// key for ASCII.
int ascii(const unsigned char* b, int n, char* out, int size, int* invalid) {
    *invalid = 0;
    return controller::bytes_ascii(b, n, out, size);
}
// The order here is the order of the text lines, the tsv columns and the json keys.
constexpr ByteText byte_texts[] = {{"ascii", "ASCII", ascii},
                                   {"utf8", "UTF-8", controller::bytes_utf8},
                                   {"utf16le", "UTF-16LE", controller::bytes_utf16le},
                                   {"utf16be", "UTF-16BE", controller::bytes_utf16be}};

// The text of one, with its count of invalid sequences.
const char* byte_text(const ByteText& t, const controller::Bytes& b, int& invalid) {
    // One buffer is shared by every call, so each call overwrites the last text. Every writer
    // below puts the text before it calls again in its next loop step.
    static char out[controller::bytes_text_size];
    // The returned int is ignored. The text is read back from out, and invalid is set through the
    // pointer.
    t.write(b.byte, b.count, out, sizeof out, &invalid);
    return out;
}

}  // namespace

// Maps each fault to the error whose code the message shows. For example, a sequence with too many
// bytes reports out_of_range. BytesFault::none, and any value outside the cases, gives
// Error::none.
controller::Error bytes_error(controller::BytesFault f) {
    switch (f) {
        case controller::BytesFault::empty: return controller::Error::empty;
        case controller::BytesFault::too_many: return controller::Error::out_of_range;
        case controller::BytesFault::not_a_byte: return controller::Error::invalid;
        case controller::BytesFault::none: break;
    }
    return controller::Error::none;
}

// Writes one line of the form "qns: TEXT: error CODE: what is wrong; what to give". Passing length
// as the full size shows the given text uncut.
void write_bytes_error(Record& e, const char* text, std::size_t length, const controller::Bytes& b) {
    e.put("qns: ");
    put_given(e, text, length, length);
    e.put(": error ");
    e.put(controller::error_code(bytes_error(b.fault)));
    // snprintf truncates the line at 159 characters when a long token would overflow it.
    char line[160];
    switch (b.fault) {
        case controller::BytesFault::empty: std::snprintf(line, sizeof line, ": no bytes; give two hexadecimal digits a byte"); break;
        // The token and column name the first byte past controller::max_bytes.
        case controller::BytesFault::too_many:
            std::snprintf(line, sizeof line, ": more than %d bytes (the first one more, %s, at column %d); give fewer",
                          controller::max_bytes, b.token, b.column);
            break;
        // Covers not_a_byte, and BytesFault::none too, which would print the same sentence.
        default:
            std::snprintf(line, sizeof line, ": \"%s\" at column %d is not a byte; give two hexadecimal digits a byte",
                          b.token, b.column);
            break;
    }
    e.put(line);
    e.put('\n');
}

void TextWriter::bytes(Record& o, const controller::Bytes& b) {
    // blocks_ is tested before it is incremented, so only a block after the first gets a blank
    // line in front.
    if (blocks_++ > 0) o.put('\n');
    char head[48];
    // For example, a count of 1 gives "1 byte" and a count of 3 gives "3 bytes".
    std::snprintf(head, sizeof head, "%d byte%s", b.count, b.count == 1 ? "" : "s");
    o.put(head);
    o.put('\n');
    for (const ByteText& t : byte_texts) {
        int invalid = 0;
        const char* text = byte_text(t, b, invalid);
        o.put(t.title);
        // Pads from the title's length towards 10, so the quoted texts line up in one column.
        o.pad(std::strlen(t.title), 10);
        o.put('"');
        o.put(text);
        o.put('"');
        if (invalid > 0) {
            std::snprintf(head, sizeof head, "  (%d invalid sequence%s)", invalid, invalid == 1 ? "" : "s");
            o.put(head);
        }
        o.put('\n');
    }
    blocks_ = 0;  // the readings follow without a blank line
}

// One tab-separated row: the tag "bytes", then a column per text in byte_texts order. The invalid
// counts are not written.
void TsvWriter::bytes(Record& o, const controller::Bytes& b) {
    o.put("bytes");
    for (const ByteText& t : byte_texts) {
        int invalid = 0;
        o.put('\t');
        o.put(byte_text(t, b, invalid));
    }
    o.put('\n');
}

// Writes one line, for example {"bytes":N,"ascii":"...","utf8":"...","utf8_invalid":K,...}.
// put_json escapes each text, and every text other than ASCII gets its own "_invalid" count.
void JsonWriter::bytes(Record& o, const controller::Bytes& b) {
    o.put("{\"bytes\":");
    o.number(b.count);
    for (const ByteText& t : byte_texts) {
        int invalid = 0;
        const char* text = byte_text(t, b, invalid);
        o.put(",\"");
        o.put(t.name);
        o.put("\":");
        put_json(o, text, std::strlen(text));
        if (t.write != ascii) {
            o.put(",\"");
            o.put(t.name);
            o.put("_invalid\":");
            o.number(invalid);
        }
    }
    o.put("}\n");
}

// Writes one C initialiser line per converted mode; a mode that was not converted writes nothing.
// For example, hex "1F3" has 3 digits and pad 1. At i=0 the output is '0' then hex[0] ('1'),
// giving 0x01. At i=2 it is hex[1] then hex[2], giving 0xF3. The result is {0x01, 0xF3}.
void CWriter::number(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        if (!n.converted(k)) continue;
        // The hexadecimal text, every digit of the length, a leading 0 for an odd count.
        const char* hex = n.conversions[k]->text_of(controller::Base::hex);
        // Strips a "0x" or "0X" prefix so that only digits remain to be paired.
        if (hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex += 2;
        const std::size_t digits = std::strlen(hex);
        // The mode's name labels a line only when several modes share the number. A byte order,
        // when set, follows the label before the colon.
        if (n.count > 1) {
            o.put(controller::name_of(n.modes[k]).option);
            o.put(n.order ? " " : ": ");
        }
        if (n.order) {
            o.put(n.order);
            o.put(": ");
        }
        o.put('{');
        const std::size_t pad = digits % 2;  // a leading 0 for an odd count
        for (std::size_t i = 0; i < digits + pad; i += 2) {
            if (i > 0) o.put(", ");
            o.put("0x");
            // On the first pair of an odd count, the '0' is supplied here. Every later index is
            // shifted back by pad so that it reads the right digit.
            o.put(i == 0 && pad != 0 ? '0' : hex[i - pad]);
            o.put(hex[i + 1 - pad]);
        }
        o.put("}\n");
    }
}

}  // namespace cli
