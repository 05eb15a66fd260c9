// Command-line options of qns, parsed by getopt_long: glibc has it, and
// MinGW-w64 links its own copy statically, so both builds parse alike.
#include "cli/options.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "cli/display.h"

#ifndef QNS_VERSION
// Used only when the build defines no QNS_VERSION; version_text pastes it into its string at
// compile time, so any definition given to the build must be a string literal.
#define QNS_VERSION "1.1"
#endif

namespace cli {

namespace {

// Values for options that have only a long name. Starting at 256 keeps them apart from every short
// option character, which getopt_long returns as its own value; option_name and the '?' case below
// tell long-only options from short ones by the same bound of 256.
enum LongOnly : int {
    opt_0x = 256, opt_lower, opt_fix, opt_all_modes, opt_ranges, opt_format, opt_version, opt_group, opt_prefix,
    opt_swap_bytes, opt_wrap, opt_no_exact, opt_bytes
};

// The table getopt_long matches long names against, ended by the all-null entry that long_match,
// takes_value and option_name loop until. An entry's val is what getopt_long returns: the short
// letter when there is one, so --base and -b reach the same case.
const option long_options[] = {
    {"base", required_argument, nullptr, 'b'},
    {"mode", required_argument, nullptr, 'm'},
    {"length", required_argument, nullptr, 'l'},
    {"auto-length", no_argument, nullptr, 'a'},
    {"0x", no_argument, nullptr, opt_0x},
    {"lower", no_argument, nullptr, opt_lower},
    {"group", optional_argument, nullptr, opt_group},
    {"prefix", no_argument, nullptr, opt_prefix},
    {"swap-bytes", no_argument, nullptr, opt_swap_bytes},
    {"wrap", no_argument, nullptr, opt_wrap},
    {"bytes", no_argument, nullptr, opt_bytes},
    {"no-exact", no_argument, nullptr, opt_no_exact},
    {"fix", no_argument, nullptr, opt_fix},
    {"all-modes", no_argument, nullptr, opt_all_modes},
    {"ranges", no_argument, nullptr, opt_ranges},
    {"format", required_argument, nullptr, opt_format},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, opt_version},
    {nullptr, 0, nullptr, 0},
};

// ':' first: a missing value is reported as ':' rather than '?'.
const char short_options[] = ":b:m:l:ah";

// The formats' names, indexed by Format; the bases' and modes' are the
// controller's (controller/names.h).
const char* const format_names[] = {"text", "tsv", "json", "c"};

// The name an option value gives each entry of a table.
const char* option_of(const controller::BaseName& n) { return n.option; }
const char* option_of(const controller::ModeName& n) { return n.option; }
// Plain string tables such as format_names are their own names, so lookup and say_unknown take
// them just as they take the controller's tables.
const char* option_of(const char* n) { return n; }

// The entry a word names in a table of names; -1 when none.
template <typename Name, std::size_t N>
int lookup(const char* word, const Name (&names)[N]) {
    // Linear scan with exact, case-sensitive comparison, so 'he' does not pick hex and 'HEX' is
    // unknown. The callers cast the index straight to Base, Mode or Format, so each table must
    // list its names in its enum's order.
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(word, option_of(names[i])) == 0) return static_cast<int>(i);
    return -1;
}

// A complaint about an unknown value with the names of a table: "unknown
// base 'ten' (use dec, bin, oct or hex)".
template <typename Name, std::size_t N>
void say_unknown(char (&m)[message_size], const char* what, const char* word, const Name (&names)[N]) {
    // Each strncat is capped at the space left in list, so names that pass 63 characters in all
    // are cut short. No separator goes before the first name, ' or ' before the last and ', '
    // before the rest: three names a, b, c give 'a, b or c'.
    char list[64] = "";
    for (std::size_t i = 0; i < N; ++i) {
        std::strncat(list, i == 0 ? "" : i + 1 == N ? " or " : ", ", sizeof list - std::strlen(list) - 1);
        std::strncat(list, option_of(names[i]), sizeof list - std::strlen(list) - 1);
    }
    char shown[64];
    // The word the user typed goes through display_text into a 64-byte buffer, so a long argument
    // cannot crowd the list of valid names out of the message.
    display_text(word, std::strlen(word), shown, sizeof shown);
    std::snprintf(m, message_size, "unknown %s '%s' (use %s)", what, shown, list);
}

// 1..longest_length from plain decimal digits; 0 for anything else.
int parse_length(const char* s) {
    // Zero doubles as the failure value, so '0' and '00' are refused just as 'x' is; valid lengths
    // start at 1.
    if (*s == '\0') return 0;
    int v = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9') return 0;
        v = v * 10 + (*s - '0');
        // Checking after every digit stops as soon as the value passes the limit, so a long digit
        // string cannot overflow int: with a limit of 4096, '100000000000' is dropped at its fifth
        // digit, 10000.
        if (v > longest_length) return 0;
    }
    return v;
}

// Whether the long option `arg` ("--name" or "--name=value") is an
// ambiguous abbreviation (true) rather than an unknown name (false).
void long_match(const char* arg, bool* many) {
    // Takes the argument with or without its leading dashes and compares only the name before any
    // '=', so '--gr=_' is matched on 'gr'.
    const char* name = arg[0] == '-' && arg[1] == '-' ? arg + 2 : arg;
    const std::size_t n = std::strcspn(name, "=");
    // Counting candidates by prefix: '--f' matches fix and format, so it is ambiguous; '--pre'
    // matches only prefix, so it is simply unknown or malformed.
    int matches = 0;
    for (const option* o = long_options; o->name; ++o) {
        if (std::strncmp(o->name, name, n) != 0) continue;
        // An exact name ends the search as one match, so a full name is never called ambiguous
        // even if it begins another name.
        if (std::strlen(o->name) == n) {
            matches = 1;
            break;
        }
        ++matches;
    }
    *many = matches > 1;
}

// Separates the two ':' cases: for a val whose entry takes a value, required or optional, the
// value was missing; for a flag, one was given. A val found in no entry gives false.
bool takes_value(int val) {
    for (const option* o = long_options; o->name; ++o)
        if (o->val == val) return o->has_arg != no_argument;
    return false;
}

// "--base (-b)" or "--fix" for an option's value.
const char* option_name(int val) {
    // The result points into this one static buffer, so each call overwrites the last; callers use
    // it at once in a single snprintf. Vals below 256 are short letters and show both spellings,
    // 'h' giving '--help (-h)'.
    static char name[32];
    for (const option* o = long_options; o->name; ++o) {
        if (o->val != val) continue;
        if (val < 256)
            std::snprintf(name, sizeof name, "--%s (-%c)", o->name, static_cast<char>(val));
        else
            std::snprintf(name, sizeof name, "--%s", o->name);
        return name;
    }
    // A val in no entry of the table.
    return "?";
}

// fmt must hold exactly one %s, which receives the shortened word; the word goes in as an argument
// and never as the format, so a '%' in it is printed as typed.
void say(char (&m)[message_size], const char* fmt, const char* word) {
    char shown[64];
    display_text(word, std::strlen(word), shown, sizeof shown);
    std::snprintf(m, message_size, fmt, shown);
}

void say_length(char (&m)[message_size], const char* word) {
    char shown[64];
    display_text(word, std::strlen(word), shown, sizeof shown);
    std::snprintf(m, message_size, "length '%s' is not a number of bits from 1 to %d", shown, longest_length);
}

}  // namespace

// out and message are reset first, so a call keeps nothing from an earlier one. Each usage error
// returns false at the first problem found, leaving out filled only as far as parsing got.
bool parse_options(int argc, char** argv, Options& out, char (&message)[message_size]) {
    out = Options{};
    message[0] = '\0';
    opterr = 0;  // the messages are ours
    optind = 0;  // 0, not 1: restart getopt completely (glibc and BSD alike)
    for (;;) {
        int index = -1;
        const int c = getopt_long(argc, argv, short_options, long_options, &index);
        if (c == -1) break;
        switch (c) {
            case 'b': {
                const int b = lookup(optarg, controller::base_names);
                // The comma operator writes the complaint and returns false in one statement; the
                // same form recurs for every usage error below.
                if (b < 0) return say_unknown(message, "base", optarg, controller::base_names), false;
                out.settings.base = static_cast<controller::Base>(b);
                out.base_given = true;
                break;
            }
            case 'm': {
                const int m = lookup(optarg, controller::mode_names);
                if (m < 0) return say_unknown(message, "mode", optarg, controller::mode_names), false;
                out.settings.mode = static_cast<controller::Mode>(m);
                out.mode_given = true;
                break;
            }
            case 'l': {
                const int l = parse_length(optarg);
                // parse_length gives 0 for every bad value, '0' itself included, so one test
                // covers them all.
                if (l == 0) return say_length(message, optarg), false;
                out.settings.length = l;
                out.length_given = true;
                break;
            }
            case opt_format: {
                const int f = lookup(optarg, format_names);
                if (f < 0) return say_unknown(message, "format", optarg, format_names), false;
                out.format = static_cast<Format>(f);
                break;
            }
            case 'a': out.auto_length = true; break;
            case opt_0x: out.settings.prefix_0x = true; break;
            case opt_lower: out.settings.lower = true; break;
            // The value is optional, so getopt_long sets optarg only for the attached form
            // '--group=_'; in '--group _' optarg is null and '_' becomes a NUMBER.
            case opt_group:
                // The separators that source code and people use between digits.
                if (optarg && (std::strlen(optarg) != 1 || !std::strchr("_' ", optarg[0])))
                    return say(message, "unknown separator '%s' for --group (use _, ' or a space)", optarg), false;
                // Without a value the separator is a space and group_given_separator stays false,
                // which Session's data_literal reads to leave tsv and json ungrouped.
                out.group = optarg ? optarg[0] : ' ';
                out.group_given_separator = optarg != nullptr;
                break;
            case opt_prefix: out.prefix = true; break;
            case opt_swap_bytes: out.settings.swap_bytes = true; break;
            case opt_wrap: out.settings.wrap = true; break;
            case opt_no_exact: out.settings.exact = false; break;
            case opt_fix: out.fix = true; break;
            case opt_all_modes: out.all_modes = true; break;
            case opt_ranges: out.ranges = true; break;
            case opt_bytes: out.bytes = true; break;
            case 'h': out.help = true; break;
            case opt_version: out.version = true; break;
            // The leading ':' in short_options sends a missing value here with optopt naming the
            // option, and takes_value decides which of the two messages applies.
            case ':':  // a value is missing, or (MinGW-w64) one was given to a flag
                return say(message, takes_value(optopt) ? "option %s needs a value" : "option %s takes no value",
                           option_name(optopt)),
                       false;
            default: {  // '?'
                // For a long option getopt_long cannot resolve, optopt is 0 and optind has already
                // moved past it, so argv[optind - 1] is the word as typed, any '=value' included.
                if (optopt == 0) {  // a long option unknown or ambiguous
                    bool many = false;
                    long_match(argv[optind - 1], &many);
                    return say(message, many ? "option '%s' is ambiguous" : "unknown option '%s'", argv[optind - 1]),
                           false;
                }
                // A known option arriving here means a flag was given '=value'; long-only vals
                // (256 and up) and the short letters are both checked.
                if (optopt >= 256 || std::strchr("bmlah", optopt))  // a flag given a value (--fix=1)
                    return say(message, "option %s takes no value", option_name(optopt)), false;
                const char opt[2] = {static_cast<char>(optopt), '\0'};
                // A digit after '-' is most likely a negative NUMBER taken for options, hence the
                // hint to put it after --.
                if (optopt >= '0' && optopt <= '9')
                    return say(message, "unknown option '-%s' (put a negative NUMBER after --)", opt), false;
                return say(message, "unknown option '-%s'", opt), false;
            }
        }
    }
    // getopt_long has moved every non-option argument behind the options, so the NUMBERs run from
    // optind to the end of argv.
    out.first_number = optind;
    out.number_count = argc - optind;
    // Help and version skip the settings and every consistency check below, so asking for them
    // alongside conflicting options still succeeds.
    if (out.help || out.version) return true;
    // Numbers as programmers write them; without -b a prefix names the base.
    out.settings.separators = true;
    out.settings.prefixes = !out.base_given;
    // One pattern at the length: every column reads it.
    out.settings.at_length = true;
    // tsv and C initialisers show no float facts: none are worked out.
    out.settings.facts = out.format == Format::text || out.format == Format::json;

    // Combinations that cannot mean anything.
    if (out.bytes && (out.mode_given || out.length_given || out.auto_length || out.base_given || out.all_modes ||
                      out.fix || out.settings.swap_bytes)) {
        // Session::bytes replaces the base, length and modes for each number and reads both byte
        // orders itself, so these options could not take effect.
        std::snprintf(message, message_size,
                      "--bytes reads every mode at the bytes' length in both byte orders: give no -b, -m, -l, -a, "
                      "--all-modes, --swap-bytes or --fix");
        return false;
    }
    const controller::Mode mode = out.settings.mode;
    // This runs before the auto-length and swap-bytes checks and sets length to the format's
    // width, so those later checks see the width actually used: --swap-bytes with a 16-bit format
    // is judged at 16 bits.
    if (controller::is_float(mode)) {
        // A float mode reads its format's pattern: the length is the format's.
        const int bits = controller::length_of(out.settings.length, mode).len;
        const char* format = controller::name_of(mode).status;
        if (out.auto_length) {
            std::snprintf(message, message_size, "--auto-length does not apply to a float mode: %s has %d bits",
                          format, bits);
            return false;
        }
        // A given length equal to the format's width passes silently; any other is refused rather
        // than quietly replaced.
        if (out.length_given && out.settings.length != bits) {
            std::snprintf(message, message_size, "-m %s (%s) has %d bits, not %d: give -l %d or no length",
                          controller::name_of(mode).option, format, bits, out.settings.length, bits);
            return false;
        }
        out.settings.length = bits;
    }
    // A float mode with -a was already refused above, so this check meets only integer modes.
    if (out.auto_length && out.settings.base == controller::Base::dec) {
        std::snprintf(message, message_size,
                      "--auto-length needs -b bin, oct or hex: the count of decimal digits says nothing about the width");
        return false;
    }
    if (out.auto_length && out.length_given) {
        std::snprintf(message, message_size, "give either --length or --auto-length, not both");
        return false;
    }
    if (out.settings.swap_bytes && out.auto_length) {
        std::snprintf(message, message_size, "--swap-bytes needs a length of whole bytes: give -l, not --auto-length");
        return false;
    }
    if (out.settings.swap_bytes && !controller::byte_swappable(out.settings)) {
        std::snprintf(message, message_size, "--swap-bytes needs a length that is a multiple of 8, not %d",
                      out.settings.length);
        return false;
    }
    // With --all-modes Session's choose_modes lists every integer mode and never reads
    // settings.mode, so a chosen -m could not take effect.
    if (out.all_modes && out.mode_given) {
        std::snprintf(message, message_size, "give either --mode or --all-modes, not both");
        return false;
    }
    // Every combination check has passed; settings now also carries the separator, prefix,
    // at_length and facts choices set above.
    return true;
}

// The returned pointer is to a string literal and needs no freeing.
const char* version_text() {
    return "qns (Quorvel Numeral Studio) " QNS_VERSION "\n";
}

// A single static literal: the limits it states, such as lengths up to 4096 and the float widths,
// are written into the text and not taken from longest_length, so they must be kept in step by
// hand.
const char* help_text() {
    return "Usage: qns [OPTION]... [NUMBER]...\n"
           "Convert each NUMBER between decimal, binary, octal and hexadecimal, unsigned or\n"
           "in 1s or 2s complement, as one pattern of 1 to 4096 bits; or read its bits as a\n"
           "floating-point number: IEEE 754 binary16, binary32, binary64, binary128, or\n"
           "bfloat16. A decimal NUMBER is a value within the mode's range at the length;\n"
           "a binary, octal or hexadecimal NUMBER is the pattern, zeros above it.\n"
           "With no NUMBER, read numbers from standard input, one a line.\n"
           "\n"
           "  -b, --base=BASE      input base: dec, bin, oct or hex; without it a prefix\n"
           "                       0x, 0b or 0o names each number's base, else decimal\n"
           "  -m, --mode=MODE      unsigned (default), ones or twos (1s or 2s complement);\n"
           "                       or a float mode: f16, bf16, f32, f64, f128, tf32, f80\n"
           "                       (x87), e5m2, e4m3 (FP8), e3m2, e2m3 (FP6), e2m1 (FP4)\n"
           "                       or e8m0 (the MX scale)\n"
           "  -l, --length=N       calculation length in bits, 1 to 4096 (default 32); in a\n"
           "                       float mode the format's own (4 to 128 bits)\n"
           "  -a, --auto-length    take each number's length from its digits (bin, oct, hex)\n"
           "      --0x             hexadecimal results with the prefix 0x\n"
           "      --lower          hexadecimal results in lower case\n"
           "      --prefix         results as literals: 0b, 0o and 0x before them\n"
           "      --group[=SEP]    binary and hexadecimal digits in groups of four, with a\n"
           "                       space between them (text), or SEP: _ or ' (every format)\n"
           "      --swap-bytes     read the pattern with its bytes in reverse order (a\n"
           "                       little-endian dump); the length a multiple of 8\n"
           "      --wrap           keep the low bits of a number that does not fit the\n"
           "                       length, and say so, instead of refusing it\n"
           "      --no-exact       leave a float's exact value out (tsv: its column empty)\n"
           "      --fix            correct errors 0x02 and 0x04 (refine input, remove sign),\n"
           "                       say so on standard error, and convert\n"
           "      --all-modes      show the unsigned, 1s and 2s complement readings together\n"
           "                       (and the float formats of the length); a\n"
           "                       reading that cannot hold a number shows -- and why\n"
           "      --ranges         print the valid range of each base and mode at the length\n"
           "                       (in a float mode the format's limits and precision)\n"
           "      --bytes          read each NUMBER as bytes in memory order (00 00 80 3f,\n"
           "                       0x00,0x80, \\x00\\x80, an xxd or hexdump -C line) and show\n"
           "                       every mode's reading of them, little- and big-endian,\n"
           "                       and the bytes as ASCII, UTF-8 and UTF-16 text\n"
           "      --format=FORMAT  text (default), tsv, json, or c: each reading's pattern\n"
           "                       as a C initialiser of bytes, {0x3F, 0x80, 0x00, 0x00}\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "\n"
           "Put -- before a NUMBER that begins with '-':  qns -m twos -l 8 -- -5\n"
           "\n"
           "Numbers as programmers write them: 0x1F, 0b1010_0101, 1'000'000. A _ or '\n"
           "between two digits is a separator and is dropped (it does not count toward\n"
           "the number's characters); anywhere else it is error 0x02. With -b no prefix\n"
           "is read but hexadecimal's 0x; a leading 0 never means octal.\n"
           "\n"
           "A NUMBER may be an integer expression, computed at the length in the mode:\n"
           "  qns -l 32 -b hex 'DEADBEEF >> 4 & 0xFF'     qns -l 8 -m twos -- '-128 / -1'\n"
           "operators as in C: unary - + ~; * / %; + -; << >>; &; ^; |; parentheses;\n"
           "functions rotl(x,n) rotr(x,n) popcount clz ctz bswap bitrev abs min max.\n"
           "+ - * / % wrap modulo 2^L (1s complement: end-around carry, 2^L - 1), and\n"
           "each step that wrapped is said with its exact result; / and % truncate;\n"
           ">> shifts in the sign in 1s and 2s complement. --fix corrects no expression.\n"
           "\n"
           "In a float mode decimal input is a decimal number (-1.5, .5, 6.02e23, 1E-10,\n"
           "inf, nan), rounded to the nearest value, ties to even; binary, octal and\n"
           "hexadecimal input is the pattern itself. Dec shows the shortest decimal that\n"
           "reads back to the same bits, then the exact value when it differs.\n"
           "\n"
           "text: a value a line; with --group, --all-modes or --ranges lines of at most\n"
           "      80 columns, a longer value going on under its column, as a float mode's\n"
           "      exact value always does.\n"
           "tsv: the number as given, then its decimal, binary, octal and hexadecimal texts\n"
           "     (a float mode: then the exact value and \"exact\" or \"rounded\");\n"
           "     a number not converted gives the number, \"error\" and the error number.\n"
           "json: one object per line with the same facts (a float mode: also the class,\n"
           "      sign, exponent, fraction bits, and a NaN's kind and payload).\n"
           "\n"
           "Errors: 0x01 empty, 0x02 invalid character, 0x03 out of range (a decimal\n"
           "number outside the mode's range at the length, a pattern with significant\n"
           "bits beyond it; also: longer than 32767 characters, or wider than 4096 bits\n"
           "with --auto-length), 0x04 signed, 0x05 an expression that cannot be\n"
           "evaluated (its column: a number, an operator or a parenthesis expected,\n"
           "division by zero, a negative shift count, an unknown function).\n"
           "Exit status: 0 when every number was converted (by any reading of --all-modes),\n"
           "else the error number (1 to 5) of the first number that was not; 64 for a\n"
           "usage error; 74 when the input could not be read or the results could not be\n"
           "written (a pipe closed by its reader, as in qns | head -1, ends qns quietly).\n";
}

}  // namespace cli
