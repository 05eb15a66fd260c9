// A byte sequence read from the ways people paste bytes (hex with separators,
// C code, xxd and hexdump -C lines), and bytes shown as text.
#pragma once

#include "controller/length.h"
#include "controller/names.h"

namespace controller {

constexpr int max_bytes = 512;

enum class BytesFault { none, empty, too_many, not_a_byte };

struct Bytes {
    BytesFault fault = BytesFault::none;
    int count = 0;                 // bytes read
    unsigned char byte[max_bytes];
    int column = 0;                // 1-based column of the offending token (too_many: of the first extra byte)
    char token[24] = "";           // the offending token as typed, cut to fit
};

// Reads one line of bytes. Blanks and tabs at both ends are ignored; columns
// count characters of `text` as given (a tab is one column). Accepted:
//   00 00 80 3f   00:00:80:3f   00-00-80-3f   0000803f
//   0x00, 0x00, 0x80, 0x3F   {0x00,0x00,0x80,0x3f};   \x00\x80   "\x48\x69"
//   an xxd line and a hexdump -C line (offset and text column dropped).
// Separators (blank, tab, ',', ':', '-') may be mixed. A run of hex digits is
// as many bytes as it has digit pairs; 0x and \x take exactly two digits.
// An empty line (or one that holds no byte, like "{}") is `empty`.
Bytes read_bytes(const char* text);

// The texts of bytes. Each writes into out (size characters with the closing
// NUL; size 0 writes nothing), cut only between whole characters or escapes,
// and returns the length of the whole text: it was cut when that is >= size.
// bytes_text_size always suffices for max_bytes bytes.
//
// Escapes as in a C string's contents: \0 \a \b \t \n \v \f \r \\ \", other
// controls (C0, DEL) \xHH with two upper-case digits; a hex digit after it is
// text. The C1 controls of a decoded text are \u0080 to \u009F.
constexpr int bytes_text_size = 4 * max_bytes + 1;

// Printable ASCII as is, every other byte escaped.
int bytes_ascii(const unsigned char* b, int n, char* out, int size);

// The bytes decoded as UTF-8, UTF-16LE or UTF-16BE, written as UTF-8. Invalid
// input is marked and counted in *invalid (when not null):
// - UTF-8: a sequence is a lead byte and the continuation bytes after it, up to
//   the length that the lead announces (a stray continuation byte or F8..FF is
//   a sequence of one). One that is cut short, overlong, a surrogate or above
//   U+10FFFF is one invalid sequence, each of its bytes written \xHH.
// - UTF-16: a surrogate without its partner is \uDXXX, a trailing odd byte \xHH.
int bytes_utf8(const unsigned char* b, int n, char* out, int size, int* invalid);
int bytes_utf16le(const unsigned char* b, int n, char* out, int size, int* invalid);
int bytes_utf16be(const unsigned char* b, int n, char* out, int size, int* invalid);

// ---- Bytes read every way ------------------------------------------------------------
// The readings of bytes are conversions of their pattern, as binary input at
// a length of 8 bits a byte: every integer mode, and each float mode of that
// length, in memory order read as little-endian and as big-endian.

// The binary digits of the bytes' value, the first byte the least
// significant (little_endian) or the most: 8 * count digits and a NUL.
constexpr int bytes_bits_size = 8 * max_bytes + 1;
char* bytes_bits(const Bytes& b, bool little_endian, char* out);

// The modes that read count bytes: the integer modes, then the float modes
// of that length.
constexpr int max_bytes_modes = integer_mode_count + max_float_modes_at;
struct BytesModes {
    int count;
    Mode modes[max_bytes_modes];
};
BytesModes bytes_modes(int count);

}  // namespace controller
