// Expressions at the length (qns and the page): integers as patterns of the
// length, computed as the mode reads them, C's operators and a few
// functions. Each number is read as a number alone is; a step whose exact
// result the mode's range does not hold is kept to the length and listed.
// In a float mode the arithmetic is IEEE 754's, each step rounded once.
#include <cstring>

#include "controller/internal_conversion.h"
#include "engine/integer.h"

namespace controller {

namespace {

using engine::Signedness;
using engine::Value;
using engine::Wide;

// The characters of a number or a name (digits, letters, separators, a
// point), and those that make a line an expression (a comma alone, as in
// 12,345, does not): every character of every line is looked up here.
constexpr struct CharClasses {
    // Each table holds one flag per byte value. A run takes letters as well as digits, so hex
    // digits, exponent letters, prefixes and function names are all scanned as one run and sorted
    // out later by their reader.
    bool run[256] = {};
    bool operator_[256] = {};
    constexpr CharClasses() {
        for (int c = 0; c < 256; ++c)
            run[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                     c == '\'' || c == '.';
        // Blanks and the comma are in neither table, so a comma alone never makes a line an
        // expression and is never part of a number.
        for (const char* o = "+-*/%&|^~<>()"; *o != '\0'; ++o) operator_[static_cast<unsigned char>(*o)] = true;
    }
} classes;
// The cast through unsigned char keeps bytes above 127 inside the table instead of giving a
// negative index.
bool is_run_char(char c) { return classes.run[static_cast<unsigned char>(c)]; }
bool is_operator_char(char c) { return classes.operator_[static_cast<unsigned char>(c)]; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the sign at text[end] is the exponent's of the number that
// starts at `at`, in a float mode: 1e-5, and 0x1p-3 (where 'e' is a digit).
bool exponent_sign(const Settings& s, const char* text, int at, int end) {
    // A sign at the run's own start (end == at) is never an exponent's, so the sign in front of a
    // number stays an operator here.
    if (!is_float(s.mode) || (text[end] != '-' && text[end] != '+') || end <= at) return false;
    // OR-ing 0x20 lowers an ASCII capital, so 'E' and 'P' match like 'e' and 'p'.
    const char before = static_cast<char>(text[end - 1] | 0x20);
    // After a 0x prefix only 'p' marks the exponent, because 'e' is a hex digit: 0x1e-3 stays 0x1e
    // minus 3.
    if (text[at] == '0' && (text[at + 1] | 0x20) == 'x') return before == 'p';
    // The run must start with a digit or a point, so a name that ends in e, followed by a minus,
    // never swallows the sign.
    return before == 'e' && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.');
}

// The end of the run of number characters from `at` (in a float mode an
// exponent's sign belongs to it).
int run_end(const Settings& s, const char* text, int at) {
    // Example in a float mode, "1.5e+3*2" from 0: '1', '.', '5' and 'e' are run characters, '+'
    // passes as the exponent's sign, '3' follows, and the loop stops at '*' with end 6.
    int end = at;
    while (is_run_char(text[end]) || exponent_sign(s, text, at, end)) ++end;
    return end;
}

enum class Function { rotl, rotr, popcount, clz, ctz, bswap, bitrev, abs, min, max, sqrt, fma, none };
enum class Takes { integers, floats, both };
// arguments is the exact count that call() demands; takes says in which kind of mode the function
// is allowed, integers unless the entry says otherwise.
struct FunctionName {
    const char* name;
    Function f;
    int arguments;
    Takes takes = Takes::integers;
};
constexpr FunctionName functions[] = {
    {"rotl", Function::rotl, 2},   {"rotr", Function::rotr, 2},   {"popcount", Function::popcount, 1},
    {"clz", Function::clz, 1},     {"ctz", Function::ctz, 1},     {"bswap", Function::bswap, 1},
    {"bitrev", Function::bitrev, 1}, {"abs", Function::abs, 1, Takes::both}, {"min", Function::min, 2, Takes::both},
    {"max", Function::max, 2, Takes::both}, {"sqrt", Function::sqrt, 1, Takes::floats},
    {"fma", Function::fma, 3, Takes::floats},
};

// The binary operator at text, if any, and its precedence: 0 the loosest
// (|), then ^, &, << >>, + -, * / %.
struct BinaryOperator {
    const char* op;
    int level;
};
// Only doubled angles are shift operators; a single '<' or '>' gives no operator, and binary()
// turns that into the lone_angle fault.
BinaryOperator binary_operator(const char* text) {
    switch (text[0]) {
        case '|': return {"|", 0};
        case '^': return {"^", 1};
        case '&': return {"&", 2};
        case '<': return text[1] == '<' ? BinaryOperator{"<<", 3} : BinaryOperator{nullptr, 0};
        case '>': return text[1] == '>' ? BinaryOperator{">>", 3} : BinaryOperator{nullptr, 0};
        case '+': return {"+", 4};
        case '-': return {"-", 4};
        case '*': return {"*", 5};
        case '/': return {"/", 5};
        case '%': return {"%", 5};
        default: return {nullptr, 0};
    }
}

// A recursive-descent reader over text_: pos_ moves forward only, every value is kept as a pattern
// of l_.len bits, and integer arithmetic is redone exactly in wide numbers of n_ limbs before
// being held to the length. The first fault wins.
class Evaluator {
public:
    Evaluator(const Settings& s, const Length& l, const char* text, Conversion& out, char* scratch)
        : s_(s), l_(l), text_(text), out_(out), scratch_(scratch),
          sign_(s.mode == Mode::twos ? Signedness::twos : s.mode == Mode::ones ? Signedness::ones : Signedness::none),
          float_(is_float(s.mode)), format_(format_of(s.mode)),
          n_(2 * static_cast<int>((l.len + engine::limb_bits - 1) / engine::limb_bits) + 2) {}

    // The whole text must be one expression at level 0; anything but blanks left after it is
    // reported as an expected operator, pointing at that token.
    Error run(char* bits, Value& v) {
        if (binary(0, v)) {
            skip();
            if (text_[pos_] != '\0') fail(Fault::expected_operator, pos_, text_ + pos_, token_length(pos_));
        }
        // Bits are written only without an error, either a fault from fail() or a number's own
        // reading error.
        if (error_ != Error::none) return error_;
        engine::dec_bin(v, l_.len, bits, l_.len);
        return Error::none;
    }

private:
    const Settings& s_;
    const Length l_;
    const char* text_;
    Conversion& out_;
    char* scratch_;  // a number's text: max_box_size characters
    const Signedness sign_;
    const bool float_;
    const engine::FloatFormat format_;
    const int n_;  // the limbs of an exact result: a product and a sign
    // depth_ counts open parentheses, unary operators and calls; enter() bounds it by max_depth so
    // deep nesting ends in a fault rather than deep recursion.
    int pos_ = 0;
    int depth_ = 0;
    Error error_ = Error::none;
    // This pointer is not NUL-terminated when it points into text_, so last_length_ always goes
    // with it.
    const char* last_ = "";  // the operator before a number expected
    int last_length_ = 0;

    // ---- Reading ----------------------------------------------------------------------
    void skip() {
        while (is_blank(text_[pos_])) ++pos_;
    }

    // The length shown for the token at `at`: a whole run, 2 for << or >>, 0 at the end, else 1.
    int token_length(int at) const {
        if (is_run_char(text_[at])) return run_end(s_, text_, at) - at;
        return text_[at] == '\0' ? 0 : (text_[at] == '<' || text_[at] == '>') && text_[at + 1] == text_[at] ? 2 : 1;
    }

    // Later faults are dropped so the message names the first one. The column is 1-based and the
    // token is cut to the buffer less one for the terminator. It returns false so callers can
    // write `return fail(...)`.
    bool fail(Fault f, int at, const char* token = "", int length = 0) {
        if (error_ != Error::none) return false;
        error_ = Error::expression;
        out_.fault.fault = f;
        out_.fault.column = at + 1;
        const int n = length < static_cast<int>(sizeof out_.fault.token) - 1 ? length
                                                                             : static_cast<int>(sizeof out_.fault.token) - 1;
        std::memcpy(out_.fault.token, token, static_cast<std::size_t>(n));
        out_.fault.token[n] = '\0';
        return false;
    }

    // This sets error_ without checking it, unlike fail(), and keeps the reader's own error (out
    // of range, invalid, …) rather than Error::expression.
    bool number_error(Error e) {
        error_ = e;
        return false;
    }

    // Operands joined by operators of `level` and tighter ones, left to
    // right (precedence climbing).
    bool binary(int level, Value& v) {
        // Example "1+2*3": 1 is read, '+' (level 4) is taken and the right side is read at level
        // 5, where '*' (level 5) still binds, so 2*3 = 6 is formed first and then 1+6 = 7.
        if (!unary(v)) return false;
        for (;;) {
            skip();
            const BinaryOperator b = binary_operator(text_ + pos_);
            if (b.op == nullptr) {
                if (text_[pos_] == '<' || text_[pos_] == '>') return fail(Fault::lone_angle, pos_, text_ + pos_, 1);
                return true;
            }
            // A looser operator is left for the caller that is reading at that lower level.
            if (b.level < level) return true;
            const int at = pos_;
            last_length_ = b.op[1] != '\0' ? 2 : 1;
            pos_ += last_length_;
            last_ = b.op;
            Value r;
            // The right operand takes only tighter operators (level + 1), which makes equal levels
            // group leftwards: 8-2-1 is (8-2)-1 = 5.
            if (!binary(b.level + 1, r)) return false;
            if (!apply(b.op, at, v, r)) return false;
        }
    }

    bool unary(Value& v) {
        skip();
        const char c = text_[pos_];
        // A sign touching a run may belong to the number, so "-5" can be read as a number alone
        // is, sign and all, rather than as 5 negated.
        if ((c == '-' || c == '+') && is_run_char(text_[pos_ + 1])) {
            const int end = run_end(s_, text_, pos_ + 1);
            if (signed_number(end)) return number(pos_, end, v);
        }
        if (c == '-' || c == '+' || c == '~') {
            const int at = pos_++;
            // last_ points at the operator itself, so a missing operand is reported as the '-',
            // '+' or '~' before it.
            last_ = text_ + at;
            last_length_ = 1;
            if (!enter(at)) return false;
            const bool ok = unary(v);
            --depth_;
            if (!ok) return false;
            // These mode checks come after the operand is read, so an error inside the operand is
            // the one reported.
            if (c == '~' && float_) return fail(Fault::float_operator, at, "~", 1);
            if (c == '~') engine::pattern_not(v, l_.len, v);
            // In a float mode, negation counts as arithmetic, which a mode without computes()
            // refuses.
            if (c == '-' && float_ && !computes(s_.mode)) return fail(Fault::no_arithmetic, at, "-", 1);
            if (c == '-' && float_) fop(engine::FloatOp::neg, v, v, v, v);
            else if (c == '-') negate(v);
            return true;
        }
        return primary(v);
    }

    bool enter(int at) {
        // depth_ rises even when the limit is passed; the fault already stops the whole
        // evaluation.
        if (++depth_ <= max_depth) return true;
        return fail(Fault::too_deep, at);
    }

    // Whether the sign at the reading position belongs to the number after
    // it: a decimal one (not a function's name).
    bool signed_number(int end) const {
        int after = end;
        while (is_blank(text_[after])) ++after;
        // A sign before a letter run that opens a call, as in -abs(3), is an operator on the
        // call's result.
        if (is_letter(text_[pos_ + 1]) && text_[after] == '(') return false;
        // The sign and up to two following characters are enough for base_read to see a prefix.
        // For "-5", end is pos_ + 2, so the third character is '\0'; for "-0x10" it sees "-0x" and
        // the sign stays an operator.
        char token[4] = {text_[pos_], text_[pos_ + 1], end > pos_ + 2 ? text_[pos_ + 2] : '\0', '\0'};
        // Only a decimal number in decimal input keeps its sign; in any other case the sign acts
        // as an operator.
        return base_read(s_, token) == Base::dec && s_.base == Base::dec;
    }

    bool primary(Value& v) {
        skip();
        const int at = pos_;
        const char c = text_[at];
        if (c == '(') {
            ++pos_;
            last_ = "(";
            last_length_ = 1;
            if (!enter(at)) return false;
            const bool ok = binary(0, v);
            --depth_;
            if (!ok) return false;
            skip();
            if (text_[pos_] != ')') {
                // The '(' column is kept as well, so the message can point at both the bracket and
                // where ')' was expected.
                out_.fault.opened = at + 1;
                return fail(Fault::expected_close, pos_, text_ + pos_, token_length(pos_));
            }
            ++pos_;
            return true;
        }
        // Nothing that can start a number: the token reported is the operator, '(' or ',' that
        // wanted one.
        if (!is_run_char(c)) return fail(Fault::expected_number, at, last_, last_length_);
        const int end = run_end(s_, text_, at);
        int after = end;
        while (is_blank(text_[after])) ++after;
        // A letter run becomes a call only before '('; otherwise it is read as a number, so "ff"
        // can be a hex number and an unknown word fails as a number.
        if (is_letter(c) && text_[after] == '(') return call(at, end, after, v);
        return number(at, end, v);
    }

    // The number (a sign in front, perhaps) from `at` to `end`, read as a number alone.
    bool number(int at, int end, Value& v) {
        char* token = scratch_;
        const auto n = static_cast<std::size_t>(end - at);
        std::memcpy(token, text_ + at, n);
        token[n] = '\0';
        pos_ = end;
        Settings ts = s_;
        // Each number's base comes from its own text, so one line can mix prefixed bases.
        ts.base = base_read(s_, token);
        // Most numbers have no separator to drop.
        const bool separated = std::memchr(token, '_', n) != nullptr || std::memchr(token, '\'', n) != nullptr;
        const int radix = ts.base == Base::dec ? 10 : ts.base == Base::bin ? 2 : ts.base == Base::oct ? 8 : 16;
        if (ts.separators && separated) engine::drop_separators(token, radix, n, token);
        bool wrapped = false, rounded = false;
        // Float modes read the text to the format's nearest value; integer modes read it at the
        // length, noting excess and wrap.
        const Error e = float_ ? float_number(ts, token, v, rounded, out_.reading.refusal)
                               : value_at_length(ts, l_, token, v, out_.excess, wrapped);
        out_.rounded_numbers += rounded ? 1 : 0;
        if (e != Error::none) {
            // Which number: its column and its start, for 0x01, 0x03 and 0x04.
            out_.fault.column = at + 1;
            const std::size_t k = n < sizeof out_.fault.token - 1 ? n : sizeof out_.fault.token - 1;
            std::memcpy(out_.fault.token, text_ + at, k);
            out_.fault.token[k] = '\0';
            if (e == Error::invalid) {
                // The token was changed by separator removal, so it is copied again. Passing `at`
                // as the blanks makes the column count from the line's start: in "3 + 1z", at = 4
                // and i = 1 give column 6.
                std::memcpy(token, text_ + at, n);  // as typed, separators and all
                token[n] = '\0';
                out_.invalid = diagnose_invalid(ts, token, at);
            }
            return number_error(e);
        }
        // wrapped is kept sticky, so one wrapped number anywhere marks the whole expression.
        out_.wrapped = out_.wrapped || wrapped;
        return true;
    }

    bool call(int at, int end, int open, Value& v) {
        const FunctionName* f = nullptr;
        for (const FunctionName& k : functions)
            if (static_cast<int>(std::strlen(k.name)) == end - at && std::strncmp(k.name, text_ + at, static_cast<std::size_t>(end - at)) == 0)
                f = &k;
        if (f == nullptr) return fail(Fault::unknown_function, at, text_ + at, end - at);
        // A float mode refuses the integer-only functions, and an integer mode refuses sqrt and
        // fma; the min, max and abs entries, which take both, pass either way.
        if (f->takes == (float_ ? Takes::integers : Takes::floats))
            return fail(float_ ? Fault::float_operator : Fault::integer_function, at, text_ + at, end - at);
        if (float_ && !computes(s_.mode)) return fail(Fault::no_arithmetic, at, text_ + at, end - at);
        pos_ = open + 1;
        if (!enter(at)) return false;
        Value args[3];
        int count = 0;
        for (;;) {
            skip();
            // Empty parentheses are allowed only before any argument, giving count 0, which then
            // fails argument_count for every entry of the table.
            if (count == 0 && text_[pos_] == ')' ) break;
            last_ = count == 0 ? "(" : ",";
            last_length_ = 1;
            Value a;
            if (!binary(0, a)) return false;
            // Arguments past the third are counted but not kept, so the count check still reports
            // them.
            if (count < 3) args[count] = a;
            ++count;
            skip();
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (text_[pos_] == ')') break;
            return fail(Fault::expected_comma, pos_, text_ + at, end - at);
        }
        ++pos_;
        --depth_;
        // The wanted count is stored for the message before fail() records the fault.
        if (count != f->arguments) {
            out_.fault.count = f->arguments;
            return fail(Fault::argument_count, at, text_ + at, end - at);
        }
        return function(f->f, at, end - at, args, v);
    }

    // ---- Values ----------------------------------------------------------------------
    void widen(const Value& v, Wide& w) const { engine::widen(v, l_.len, sign_, n_, w); }

    // The value as the mode reads it, in decimal.
    void reading(const Value& v, char* out) const {
        Wide w;
        widen(v, w);
        engine::wide_dec(w, out);
    }

    // The exact result held to the length; listed when it does not fit.
    void hold(const Wide& exact, Value& v, const char* op, const Value* a, const Value* b, bool call) {
        if (!engine::wide_fits(exact, l_.len, sign_)) note(exact, op, a, b, call);
        engine::wide_pattern(exact, l_.len, sign_, v);
    }

    void note(const Wide& exact, const char* op, const Value* a, const Value* b, bool call) {
        // wrap_count counts every wrap, even those past max_wraps, which are counted but not
        // stored.
        const int k = out_.wrap_count++;
        if (k >= max_wraps) return;
        Wrap& w = out_.wraps[k];
        char* o = w.operation;
        const auto put = [&o](const char* t) {
            const std::size_t n = std::strlen(t);
            std::memcpy(o, t, n);
            o += n;
        };
        char value[2 * engine::max_dec_size];
        if (call) {  // abs(-128)
            put(op);
            put("(");
            reading(*a, value);
            put(value);
            put(")");
        } else if (b == nullptr) {  // -(-128), -5
            put(op);
            reading(*a, value);
            const bool wrap = value[0] == '-';
            if (wrap) put("(");
            put(value);
            if (wrap) put(")");
        } else {
            reading(*a, value);
            put(value);
            put(" ");
            put(op);
            put(" ");
            reading(*b, value);
            put(value);
        }
        *o = '\0';
        engine::wide_dec(exact, w.exact);
    }

    bool is_zero(const Value& v) const {
        Wide w;
        widen(v, w);
        for (int i = 0; i < w.n; ++i)
            if (w.limb[i] != 0) return false;
        return true;
    }

    // A count (of a shift or rotation): its value, or false for a negative one.
    bool count_of(const Value& v, int at, const char* op, int op_length, long long& count) {
        Wide w;
        widen(v, w);
        if (engine::wide_negative(w)) return fail(Fault::negative_count, at, op, op_length);
        // Any count from the length up acts alike.
        count = l_.len;
        for (int i = 1; i < w.n; ++i)
            if (w.limb[i] != 0) return true;
        if (w.limb[0] < static_cast<engine::Limb>(l_.len)) count = w.limb[0];
        return true;
    }

    void negate(Value& v) {
        // In ones' complement, negation is the complement and the result always fits, so nothing
        // is listed.
        if (sign_ == Signedness::ones) {
            engine::pattern_not(v, l_.len, v);
            return;
        }
        // Otherwise the result is 0 - a, exact: in 8-bit two's complement -(-128) is exactly 128,
        // listed and held as -128; unsigned -5 is listed and held as 251.
        Wide a, zero, r;
        widen(v, a);
        std::memset(zero.limb, 0, sizeof(engine::Limb) * static_cast<std::size_t>(n_));
        zero.n = n_;
        engine::wide_sub(zero, a, r);
        // The operand is copied first because hold() writes the result into v.
        const Value before = copy(v);
        hold(r, v, "-", &before, nullptr, false);
    }

    // A copy of the limbs the length reaches: a Value has room for the longest.
    Value copy(const Value& v) const {
        Value c;
        std::memcpy(c.limb, v.limb, sizeof(engine::Limb) * static_cast<std::size_t>((l_.len + 31) / 32));
        return c;
    }

    bool apply(const char* op, int at, Value& v, const Value& b) {
        // a is copied because v is both the left operand and the destination.
        const Value a = copy(v);
        const int length = static_cast<int>(std::strlen(op));
        if (float_) {
            using engine::FloatOp;
            if (!computes(s_.mode)) return fail(Fault::no_arithmetic, at, op, length);
            switch (op[0]) {
                // The third operand is read only by fma, so b is simply passed again.
                case '+': fop(FloatOp::add, a, b, b, v); return true;
                case '-': fop(FloatOp::sub, a, b, b, v); return true;
                case '*': fop(FloatOp::mul, a, b, b, v); return true;
                case '/': fop(FloatOp::div, a, b, b, v); return true;
                default: return fail(Fault::float_operator, at, op, length);
            }
        }
        // Bitwise operators act on the patterns themselves and never produce a wrap.
        switch (op[0]) {
            case '&': engine::pattern_and(a, b, l_.len, v); return true;
            case '|': engine::pattern_or(a, b, l_.len, v); return true;
            case '^': engine::pattern_xor(a, b, l_.len, v); return true;
            case '<':
            case '>': {
                long long count = 0;
                if (!count_of(b, at, op, length, count)) return false;
                if (op[0] == '<')
                    engine::pattern_shift_left(a, l_.len, count, v);
                else
                    engine::pattern_shift_right(a, l_.len, count, sign_ != Signedness::none, v);
                return true;
            }
            default: break;
        }
        Wide wa, wb, r, rest;
        widen(a, wa);
        widen(b, wb);
        switch (op[0]) {
            case '+':
            case '-':
                // The exact sum or difference is computed only for the list; the pattern comes
                // from adding a to b, or to ~b, with end-around carry. At 8 bits, 5 - 5 is
                // 00000101 + 11111010 = 11111111, which is -0.
                if (sign_ == Signedness::ones) {
                    // The end-around carry keeps -0 as the patterns make it.
                    Value nb = b;
                    if (op[0] == '-') engine::pattern_not(b, l_.len, nb);
                    op[0] == '+' ? engine::wide_add(wa, wb, r) : engine::wide_sub(wa, wb, r);
                    if (!engine::wide_fits(r, l_.len, sign_)) note(r, op, &a, &b, false);
                    engine::pattern_add_around(a, nb, l_.len, v);
                    return true;
                }
                op[0] == '+' ? engine::wide_add(wa, wb, r) : engine::wide_sub(wa, wb, r);
                break;
            case '*': engine::wide_mul(wa, wb, r); break;
            default:  // '/' and '%'
                // wide_divide reports a zero divisor by returning false; on success % keeps the
                // remainder instead of the quotient.
                if (!engine::wide_divide(wa, wb, r, rest)) return fail(Fault::division_by_zero, at, op, length);
                if (op[0] == '%') r = rest;
                break;
        }
        hold(r, v, op, &a, &b, false);
        return true;
    }

    bool function(Function f, int at, int name_length, const Value (&args)[3], Value& v) {
        const char* name = text_ + at;
        const Value& x = args[0];
        // Only abs, min, max, sqrt and fma get past call() in a float mode, so fma is the last
        // choice of the chain.
        if (float_) {
            using engine::FloatOp;
            const FloatOp op = f == Function::abs ? FloatOp::abs : f == Function::min ? FloatOp::min
                               : f == Function::max ? FloatOp::max : f == Function::sqrt ? FloatOp::sqrt : FloatOp::fma;
            fop(op, args[0], args[1], args[2], v);
            return true;
        }
        // Counts are plain integers put through hold(), so a count that the length's range cannot
        // hold is listed like any wrap; fname is big enough for the longest name, "popcount".
        const auto count = [&](int c) {
            Wide w;
            std::memset(w.limb, 0, sizeof(engine::Limb) * static_cast<std::size_t>(n_));
            w.limb[0] = static_cast<engine::Limb>(c);
            w.n = n_;
            char fname[16];
            std::memcpy(fname, name, static_cast<std::size_t>(name_length));
            fname[name_length] = '\0';
            hold(w, v, fname, &x, nullptr, true);
        };
        long long n = 0;
        switch (f) {
            case Function::rotl:
            case Function::rotr:
                // count_of() is used here only to refuse a negative count; the amount is then
                // taken modulo the length from the whole value. Example at 8 bits: rotl by 10
                // rotates by 2, and rotr by 3 is rotl by (8 - 3) % 8 = 5.
                if (!count_of(args[1], at, name, name_length, n)) return false;
                {
                    Wide w;
                    widen(args[1], w);  // modulo the length, however large
                    engine::Wide q, r, len;
                    std::memset(len.limb, 0, sizeof(engine::Limb) * static_cast<std::size_t>(n_));
                    len.limb[0] = static_cast<engine::Limb>(l_.len);
                    len.n = n_;
                    engine::wide_divide(w, len, q, r);
                    n = r.limb[0];
                }
                engine::pattern_rotate_left(x, l_.len, f == Function::rotl ? n : (l_.len - n) % l_.len, v);
                return true;
            case Function::popcount: count(engine::pattern_popcount(x, l_.len)); return true;
            case Function::clz: count(engine::pattern_leading_zeros(x, l_.len)); return true;
            case Function::ctz: count(engine::pattern_trailing_zeros(x, l_.len)); return true;
            case Function::bswap:
                if (l_.len % 8 != 0) return fail(Fault::whole_bytes, at, name, name_length);
                engine::pattern_byte_swap(x, l_.len, v);
                return true;
            case Function::bitrev: engine::pattern_bit_reverse(x, l_.len, v); return true;
            case Function::abs: {
                Wide w;
                widen(x, w);
                // A value the mode reads as non-negative is returned unchanged, its pattern as it
                // is.
                if (!engine::wide_negative(w)) {
                    v = x;
                    return true;
                }
                if (sign_ == Signedness::ones) {
                    engine::pattern_not(x, l_.len, v);
                    return true;
                }
                // abs is computed as 0 - x and held, so in 8-bit two's complement abs(-128) is
                // listed and stays -128.
                Wide zero, r;
                std::memset(zero.limb, 0, sizeof(engine::Limb) * static_cast<std::size_t>(n_));
                zero.n = n_;
                engine::wide_sub(zero, w, r);
                hold(r, v, "abs", &x, nullptr, true);
                return true;
            }
            case Function::min:
            case Function::max: {
                Wide a, b;
                widen(args[0], a);
                widen(args[1], b);
                // The comparison is of values as the mode reads them, not of patterns; on a tie
                // the first argument is returned.
                const int order = engine::wide_compare(a, b);
                v = (f == Function::min ? order <= 0 : order >= 0) ? args[0] : args[1];
                return true;
            }
            // sqrt and fma are refused in integer modes by call(), so this case does nothing.
            case Function::sqrt:
            case Function::fma:
            case Function::none: break;
        }
        return true;
    }

    // A float operation, its exceptions gathered, the exact result of the
    // last one kept.
    void fop(engine::FloatOp op, const Value& a, const Value& b, const Value& c, Value& v) {
        const Value x = copy(a), y = copy(b), z = copy(c);
        // Exception flags are OR-ed over all operations of the expression, while before_rounding
        // is rewritten by each one, leaving the last.
        out_.exceptions |= engine::float_op(op, x, y, z, format_, v, out_.before_rounding);
    }
};

}  // namespace

// The table is indexed by the Fault value, so its order must follow the enumerators; the
// static_assert catches a changed count but not a changed order.
const char* fault_key(Fault f) {
    static constexpr const char* keys[] = {"none", "expected_number", "expected_operator", "expected_close",
                                           "expected_comma", "lone_angle", "unknown_function", "argument_count",
                                           "division_by_zero", "negative_count", "whole_bytes", "float_operator",
                                           "integer_function", "too_deep", "no_arithmetic"};
    static_assert(sizeof keys / sizeof keys[0] == static_cast<int>(Fault::no_arithmetic) + 1);
    return keys[static_cast<int>(f)];
}

// Leading blanks and one sign are skipped, so "-5" alone is a number; any operator character after
// that makes the line an expression, except an exponent's sign in a float mode: "1e-5" is not an
// expression there.
bool is_expression(const Settings& s, const char* text) {
    if (!s.at_length) return false;
    int at = 0;
    while (is_blank(text[at])) ++at;
    if (text[at] == '-' || text[at] == '+') ++at;
    for (; text[at] != '\0'; ++at) {
        if (!is_operator_char(text[at])) continue;
        // 1e-5 and 0x1p-3 in a float mode: the exponent's sign (the number
        // may still be no number: "1 e-5" is one, and error 0x02).
        const char before = at > 0 ? static_cast<char>(text[at - 1] | 0x20) : '\0';
        const bool exponent = is_float(s.mode) && (text[at] == '-' || text[at] == '+') && (before == 'e' || before == 'p');
        if (!exponent) return true;
    }
    return false;
}

// Every result of a previous evaluation is cleared first, so no fault, wrap or flag carries over;
// the refined text buffer serves as the scratch space for each number's text.
Error evaluate(const Settings& s, const Length& l, const char* text, char* bits, engine::Value& v, Conversion& out) {
    out.fault = ExpressionError{};
    out.reading.refusal = engine::FloatRead::exact;
    out.wrap_count = 0;
    out.exceptions = 0;
    out.rounded_numbers = 0;
    out.before_rounding[0] = '\0';
    Evaluator e(s, l, text, out, out.refined_);
    return e.run(bits, v);
}

void integer_texts(const Settings& s, const Length& l, const engine::Value& v, const char* bits,
                   char (&results)[3][result_size], char* own) {
    char dec[engine::max_dec_size + 1];
    const bool top = bits[0] == '1';
    // A negative ones' complement pattern is shown as minus its complement: at 8 bits, 11111010
    // gives 00000101, so "-5", and 11111111 gives "-0".
    if (s.mode == Mode::ones && top) {
        // Negative: the complement's magnitude; all ones is -0.
        Value m;
        engine::pattern_not(v, l.len, m);
        dec[0] = '-';
        engine::value_dec(m, l.len, false, dec + 1);
    } else {
        engine::value_dec(v, l.len, s.mode == Mode::twos, dec);
    }
    char oct[result_size], hex[result_size];
    engine::dec_oct(v, l.l_oct, oct, l.len);
    engine::dec_hex(v, l.l_hex, hex, l.len);
    // The array is indexed by Base's value, so it must follow the order of the enumerators: dec,
    // bin, oct, hex.
    const char* by_base[4] = {dec, bits, oct, hex};
    // box_base picks each of the three result boxes' bases from the input's; only a box in hex
    // gets the hex display options.
    for (int box = 1; box <= 3; ++box) {
        const char* t = by_base[static_cast<int>(box_base(s.base, box))];
        std::memcpy(results[box - 1], t, std::strlen(t) + 1);
        if (box_base(s.base, box) == Base::hex) apply_hex_options(s, results[box - 1]);
    }
    // own receives the value in the input's own base, unchanged by those options.
    const char* o = by_base[static_cast<int>(s.base)];
    std::memcpy(own, o, std::strlen(o) + 1);
}

}  // namespace controller
