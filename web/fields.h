// The numbered fields and codes that cross between the page and its module,
// each list declared here once. bindings.cpp numbers them in this order; the
// build writes the same numbers as names for the page's script (fields.cmake
// writes fields.js, QnsFields.FACT.ERROR ...), so that no number is written
// twice by hand.
//
// One entry a line, X(NAME, value): the value is what bindings.cpp returns
// for that field, worked out where the list is expanded (the names it uses
// are that function's). fields.cmake reads only the names: keep each list
// a #define QNS_... (X) with one X(NAME ...) a line.
#pragma once

// qns_base_name(base, field) and qns_mode_name(mode, field).
#define QNS_BASE_NAME(X) \
    X(OPTION, n.option)  /* the address's name: "dec" */ \
    X(LABEL, n.label)    /* the boxes' label: "Dec" */ \
    X(TITLE, n.title)
#define QNS_MODE_NAME(X) \
    X(OPTION, n.option)  /* the address's name: "twos", "f32" */ \
    X(STATUS, n.status)  /* the status line's: "binary32" */ \
    X(TITLE, n.title)    /* "IEEE 754 binary32" */

// qns_setting(which) and qns_set(which, value): the value as the module
// keeps it, and whether a value may be set.
#define QNS_SETTING(X) \
    X(BASE, static_cast<int>(settings.base)) \
    X(MODE, static_cast<int>(settings.mode)) \
    X(LEN, settings.length) \
    X(PREFIX, settings.prefix_0x) \
    X(LOWER, settings.lower) \
    X(SWAP, settings.swap_bytes) \
    X(WRAP, settings.wrap)

// qns_length(field): the current length's rule (a float mode's format's).
#define QNS_LENGTH(X) \
    X(BITS, l.len) \
    X(WORD, l.word) \
    X(OCT, l.l_oct)   /* octal digits */ \
    X(HEX, l.l_hex)   /* hexadecimal digits */ \
    X(BOX, controller::box_chars_of(settings))  /* characters the number box reads */

// qns_format(mode, field): what a float mode's format holds.
#define QNS_FORMAT(X) \
    X(SIGNED, f.sign) \
    X(SPECIALS, static_cast<int>(f.specials))  /* SPECIALS below */

// qns_fact(i, field): what the controller found of conversion i.
#define QNS_FACT(X) \
    X(ERROR, code_of(c->error))                 /* 0 converted */ \
    X(BELOW, c->excess.below)                   /* 0x03's number lies below the range */ \
    X(NEEDED, c->excess.needed)                 /* ... and the bits it needs (0 more than any length) */ \
    X(COLUMN, c->invalid.column)                /* 0x02's first character that is no digit (0 none) */ \
    X(HINT, static_cast<int>(c->invalid.hint))  /* HINT below */ \
    X(WRAPPED, c->wrapped)                      /* wrapped to the length */ \
    X(READ_BASE, static_cast<int>(c->base())) \
    X(WIDER, static_cast<int>(controller::wider_format(c->mode)))  /* the float format that holds more */ \
    X(EXPRESSION, c->expression) \
    X(AT, c->fault.column)                      /* where an expression stopped, or its number in error */ \
    X(OPENED, c->fault.opened)                  /* the column of an unclosed "(" */ \
    X(COUNT, c->fault.count)                    /* the arguments a function takes */ \
    X(WRAPS, c->wrap_count)                     /* the steps that wrapped */ \
    X(ROUNDED_NUMBERS, c->rounded_numbers)      /* a float expression's numbers rounded as read */ \
    X(REFUSAL, refusal_of(*c))                  /* why decimal input has no pattern: REFUSAL below */

// qns_fact_text(i, field), of a conversion in error.
#define QNS_FACT_TEXT(X) \
    X(BOUND, c->excess.bound)                      /* the bound of the range 0x03's number passes */ \
    X(CHAR, one_char(c->invalid.c))                /* 0x02's character */ \
    X(SUMMARY, controller::error_summary(*c, summary)) \
    X(GIVEN, c->number())                          /* the number as converted */ \
    X(FAULT, controller::fault_key(c->fault.fault))  /* an expression's fault by name */ \
    X(TOKEN, c->fault.token)                       /* the operator, name or number concerned */

// qns_wrap_text(i, k, field): a step that wrapped.
#define QNS_WRAP_TEXT(X) \
    X(OPERATION, w.operation) \
    X(EXACT, w.exact)

// qns_range(field): the valid ranges at the current length.
#define QNS_RANGE(X) \
    X(LENGTH, ranges.length) \
    X(DEC_MAX, ranges.dec_max) \
    X(ONES_MIN, ranges.ones_min) \
    X(ONES_MAX, ranges.ones_max) \
    X(TWOS_MIN, ranges.twos_min) \
    X(TWOS_MAX, ranges.twos_max) \
    X(BIN_MAX, ranges.bin_max) \
    X(OCT_MAX, ranges.oct_max) \
    X(HEX_MAX, ranges.hex_max)

// qns_float_text(i, field): a float reading's texts ("" where it has none).
#define QNS_FLOAT_TEXT(X) \
    X(SHORTEST, r->shortest) \
    X(EXACT, r->exact) \
    X(EXP_BITS, r->exponent_bits) \
    X(FRAC_BITS, r->fraction_bits) \
    X(PAYLOAD, r->payload)          /* a NaN's, "0x..." */ \
    X(INTEGER_BIT, r->integer_bit)  /* x87's stored integer bit */ \
    X(HEX, r->hex)                  /* C's %a */ \
    X(SIGNIFICAND, r->significand)  /* value = significand * 2^SCALE */ \
    X(NEXT_UP, r->next_up) \
    X(NEXT_DOWN, r->next_down)

// qns_float_fact(i, field): a float reading's numbers (-1 without one).
#define QNS_FLOAT_FACT(X) \
    X(CLASS, static_cast<int>(r->cls))  /* CLASS below */ \
    X(SIGN, r->negative) \
    X(EXPONENT, r->exponent)            /* unbiased */ \
    X(ROUNDED, r->rounded)              /* decimal input rounded */ \
    X(QUIET, r->quiet) \
    X(FIELD, static_cast<int>(r->field))  /* the stored exponent field */ \
    X(FINITE, r->finite) \
    X(SCALE, r->scale) \
    X(GAP_UP, r->gap_up)                /* the next value up is 2^GAP_UP away */ \
    X(GAP_DOWN, r->gap_down) \
    X(GAP_UP_FINITE, r->gap_up_finite)  /* ... unless it is an infinity */ \
    X(GAP_DOWN_FINITE, r->gap_down_finite)

// qns_float_range(field) and qns_float_precision(field): the limits of the
// current float mode's format ("" for the least subnormal of a format
// without subnormals).
#define QNS_FLOAT_RANGE(X) \
    X(MAX, r.max_shortest) \
    X(MAX_EXACT, r.max_exact) \
    X(MIN_NORMAL, r.min_normal_shortest) \
    X(MIN_NORMAL_EXACT, r.min_normal_exact) \
    X(MIN_SUBNORMAL, r.min_subnormal_shortest) \
    X(MIN_SUBNORMAL_EXACT, r.min_subnormal_exact) \
    X(EPSILON, r.epsilon_shortest)  /* the gap from 1 to the next value up */ \
    X(EPSILON_EXACT, r.epsilon_exact)
#define QNS_FLOAT_PRECISION(X) \
    X(BITS, r.precision_bits) \
    X(DIGITS_MIN, r.digits_min)  /* decimal digits that survive decimal -> float -> decimal */ \
    X(DIGITS_MAX, r.digits_max)  /* ... float -> decimal -> float */

// qns_bytes_fact(field) and qns_bytes_text(field): the bytes last read.
#define QNS_BYTES_FACT(X) \
    X(FAULT, static_cast<int>(bytes.fault))  /* BYTES_FAULT below */ \
    X(COUNT, bytes.count) \
    X(COLUMN, bytes.column)                  /* of the token in fault */ \
    X(INVALID, invalid)                      /* of the text last asked for */
#define QNS_BYTES_TEXT(X) \
    X(ASCII, controller::bytes_ascii(b, n, out, size)) \
    X(UTF8, controller::bytes_utf8(b, n, out, size, &invalid)) \
    X(UTF16LE, controller::bytes_utf16le(b, n, out, size, &invalid)) \
    X(UTF16BE, controller::bytes_utf16be(b, n, out, size, &invalid))

// Codes: values of the engine's and the controller's enumerations, each
// numbered by its place in its list (bindings.cpp maps them).
#define QNS_CLASS(X) \
    X(ZERO, engine::FloatClass::zero) \
    X(SUBNORMAL, engine::FloatClass::subnormal) \
    X(NORMAL, engine::FloatClass::normal) \
    X(INFINITY, engine::FloatClass::infinity) \
    X(NAN, engine::FloatClass::nan) \
    X(PSEUDO_DENORMAL, engine::FloatClass::pseudo_denormal) \
    X(UNNORMAL, engine::FloatClass::unnormal) \
    X(PSEUDO_INFINITY, engine::FloatClass::pseudo_infinity) \
    X(PSEUDO_NAN, engine::FloatClass::pseudo_nan)
#define QNS_SPECIALS(X) \
    X(IEEE, engine::Specials::ieee) \
    X(NAN_ONLY, engine::Specials::nan_only) \
    X(NONE, engine::Specials::none)
#define QNS_HINT(X) \
    X(NONE, controller::Hint::none) \
    X(FLOAT_MODE, controller::Hint::float_mode) \
    X(HEXADECIMAL, controller::Hint::hexadecimal) \
    X(HEX_FLOAT, controller::Hint::hex_float)
#define QNS_REFUSAL(X) \
    X(NONE, engine::FloatRead::exact)           /* no refusal */ \
    X(OVERFLOW, engine::FloatRead::overflow)    /* its nearest value is infinity, or above the largest */ \
    X(NO_NAN, engine::FloatRead::no_nan) \
    X(NOT_POSITIVE, engine::FloatRead::not_positive)  /* zero or negative in a format of positive values */
#define QNS_BYTES_FAULT(X) \
    X(NONE, controller::BytesFault::none) \
    X(EMPTY, controller::BytesFault::empty) \
    X(TOO_MANY, controller::BytesFault::too_many) \
    X(NOT_A_BYTE, controller::BytesFault::not_a_byte)

