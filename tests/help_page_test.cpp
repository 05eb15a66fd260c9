// The help page ships beside the program and quotes many of its figures:
// worked conversions, valid ranges, digit counts, box labels, error examples
// and auto-detected lengths. Every figure that the page marks with a data-
// attribute is checked here against what the program shows (the controller
// over an in-memory window), against the engine, and against machine-integer
// arithmetic, so the page cannot drift from the program.
//
// The page is read with plain string search: it is our own file, written with
// double-quoted attributes, so no HTML library is needed.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/length_tools.h"
#include "engine/engine.h"
#include "expected_texts.h"
#include "fake_window.h"
#include "model.h"

#include "ui/version.h"  // plain macros: the addresses the About window shows

#ifndef QNS_HELP_HTML
#error "QNS_HELP_HTML must name the help page"
#endif

namespace {

// ---- Reading the page ------------------------------------------------------

bool read_file(const std::string& path, std::string& out) {
    // Opened in binary mode so the bytes arrive exactly as stored. The contents are appended to
    // out rather than replacing it. Only a failed open returns false; a read error simply ends the
    // loop with what was read so far.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}

// Tries the configured path first, then on Windows the same Unix path on drive Z:. An unreadable
// page yields an empty string, which the fixture's SetUp turns into one clear failure per test.
std::string load_page() {
    std::string s;
    const std::string path = QNS_HELP_HTML;
    if (read_file(path, s)) return s;
#ifdef _WIN32
    // Under Wine a Unix path names a file on drive Z:, which maps "/"; a bare
    // "/..." only works while the current drive is Z:.
    if (!path.empty() && path[0] == '/' && read_file("Z:" + path, s)) return s;
#endif
    return {};
}

// The function-local static reads the file once, on the first call, and every test in the process
// then shares that same text.
const std::string& page() {
    static const std::string s = load_page();
    return s;
}

std::string lower(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which the C library does not accept.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One element of the page: its tag, attributes and inner HTML.
struct Element {
    std::string tag;
    // Keys are kept exactly as written, not lowercased. An attribute without a value maps to an
    // empty string, and a repeated name keeps its last value.
    std::map<std::string, std::string> attrs;
    // Filled only when elements_with was asked for an attribute and the matching end tag was
    // found; otherwise it stays empty.
    std::string inner;

    // Tells an attribute that is present but empty apart from one that is absent, which attr alone
    // cannot do.
    bool has(const std::string& a) const { return attrs.count(a) != 0; }
    // The fallback applies only when the attribute is absent. For example, a row without data-base
    // reads as "dec", while data-base="" reads as an empty string.
    std::string attr(const std::string& a, const std::string& fallback = "") const {
        auto it = attrs.find(a);
        return it == attrs.end() ? fallback : it->second;
    }
};

// Decodes the five named entities and decimal references below 128. Anything else is copied as
// written: "&#x41;" stays, because its second character is 'x', not a digit, and "&copy;" stays
// because it has no entry in the table.
std::string decode_entities(const std::string& s) {
    static const std::map<std::string, std::string> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "}};
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const std::size_t semi = s.find(';', i);
            // The semicolon must lie within 8 characters of the '&', so the name is at most 7
            // characters long. This keeps a stray '&' from swallowing text up to some distant ';'.
            if (semi != std::string::npos && semi - i <= 8) {
                const std::string name = s.substr(i + 1, semi - i - 1);
                if (auto it = named.find(name); it != named.end()) {
                    out += it->second;
                    // The loop's ++i then steps past the ';', so the whole reference is consumed.
                    i = semi;
                    continue;
                }
                if (name.size() > 1 && name[0] == '#' && std::isdigit(static_cast<unsigned char>(name[1]))) {
                    const long code = std::strtol(name.c_str() + 1, nullptr, 10);
                    // Only codes 1 to 127 become a single ASCII byte. "&#0;" and "&#169;" are left
                    // in the output unchanged.
                    if (code > 0 && code < 128) {
                        out += static_cast<char>(code);
                        i = semi;
                        continue;
                    }
                }
            }
        }
        out += s[i];
    }
    return out;
}

// The visible text of a piece of HTML: tags dropped, entities decoded,
// blanks collapsed and trimmed.
std::string text_of(const std::string& html) {
    // First pass: drops every character from '<' to the next '>'. Quotes inside a tag are not
    // tracked.
    std::string raw;
    bool in_tag = false;
    for (char c : html) {
        if (c == '<') in_tag = true;
        else if (c == '>') in_tag = false;
        else if (!in_tag) raw += c;
    }
    // Decoding runs only after the tags are gone, so an encoded "&lt;b&gt;" survives as visible
    // text instead of being dropped as a tag.
    raw = decode_entities(raw);
    std::string out;
    // blank is set only once some text has been written, which drops leading blanks. Trailing
    // blanks set it with nothing after them, so they vanish too. For example, "  a \n b  " becomes
    // "a b"; "&nbsp;" decodes to a space and is collapsed the same way.
    bool blank = false;
    for (char c : raw) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = !out.empty();
        } else {
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

// Every element within html that carries the attribute attr, in page order;
// with an empty attr, every element (its content is then not looked up).
std::vector<Element> elements_with(const std::string& html, const std::string& attr) {
    // The scan advances from one '<' to the next. Each start tag is parsed for its name and
    // attributes, and its content is located only when it carries the requested attribute.
    std::vector<Element> found;
    std::size_t pos = 0;
    while ((pos = html.find('<', pos)) != std::string::npos) {
        // A comment is skipped whole, so markup inside it is never reported. An unterminated
        // comment ends the scan.
        if (html.compare(pos, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", pos + 4);
            if (end == std::string::npos) break;
            pos = end + 3;
            continue;
        }
        std::size_t p = pos + 1;
        // Skips end tags, "<!DOCTYPE", and any '<' not followed by a letter, moving just one
        // character past it.
        if (p >= html.size() || !std::isalpha(static_cast<unsigned char>(html[p]))) {
            ++pos;
            continue;
        }
        Element e;
        while (p < html.size() && std::isalnum(static_cast<unsigned char>(html[p]))) e.tag += html[p++];
        // Attributes up to the end of the start tag; values are double-quoted.
        bool ok = true;
        while (p < html.size() && html[p] != '>') {
            // Blanks and '/' between attributes are skipped, so a self-closing "<br/>" parses like
            // "<br>".
            if (std::isspace(static_cast<unsigned char>(html[p])) || html[p] == '/') {
                ++p;
                continue;
            }
            std::string name;
            // A name runs up to '=', '>' or a blank. A bare attribute such as "hidden" is then
            // stored with an empty value.
            while (p < html.size() && html[p] != '=' && html[p] != '>' &&
                   !std::isspace(static_cast<unsigned char>(html[p])))
                name += html[p++];
            std::string value;
            if (p < html.size() && html[p] == '=') {
                // A value that is not double-quoted abandons the whole scan (ok is false), so
                // every element after that tag goes unreported.
                if (p + 1 >= html.size() || html[p + 1] != '"') {
                    ok = false;
                    break;
                }
                // The value ends at the next double quote with no escape mechanism. Its entities
                // are decoded, so "&quot;" can stand for a quote inside it.
                const std::size_t close = html.find('"', p + 2);
                if (close == std::string::npos) {
                    ok = false;
                    break;
                }
                value = decode_entities(html.substr(p + 2, close - p - 2));
                p = close + 1;
            }
            e.attrs[name] = value;
        }
        // A start tag that runs off the end of the text, or an abandoned attribute, stops the
        // scan; the elements found so far are returned.
        if (!ok || p >= html.size()) break;
        const std::size_t body = p + 1;
        // Scanning resumes just after the start tag, not after the end tag. Elements nested inside
        // a match are therefore reported as well, each with its own inner.
        pos = body;
        // With no attribute asked for, the element is recorded without looking for its end tag.
        // This is how the test lists every element on the page.
        if (attr.empty()) {  // every element, without its content
            found.push_back(e);
            continue;
        }
        if (!e.has(attr)) continue;
        // The matching end tag, counting nested elements of the same name.
        const std::string open = "<" + e.tag, close = "</" + e.tag + ">";
        // Counts nested start tags of the same name until the count returns to zero. For
        // "<td>x<td>y</td></td>", depth goes 1, 2, 1, 0, and inner becomes "x<td>y</td>".
        int depth = 1;
        std::size_t q = body;
        while (depth > 0) {
            const std::size_t o = html.find(open, q), c = html.find(close, q);
            if (c == std::string::npos) break;
            // A nested start tag counts only when a blank or '>' follows the name, so "<tdx" never
            // counts as a "<td".
            if (o != std::string::npos && o < c &&
                (html[o + open.size()] == ' ' || html[o + open.size()] == '>')) {
                ++depth;
                q = o + open.size();
            } else {
                --depth;
                q = c + close.size();
                // inner runs from just after the start tag to just before its matching end tag,
                // neither tag included.
                if (depth == 0) e.inner = html.substr(body, c - body);
            }
        }
        // The element is kept even when no end tag was found; its inner is then empty.
        found.push_back(e);
    }
    return found;
}

// The cells of a row by their data-box name.
std::map<std::string, std::string> boxes_of(const Element& row) {
    std::map<std::string, std::string> cells;
    // Cell text is the visible text of each data-box element. A repeated box name keeps the last
    // one.
    for (const Element& c : elements_with(row.inner, "data-box")) cells[c.attr("data-box")] = text_of(c.inner);
    return cells;
}

std::string describe(const Element& e) {
    std::string s = "<" + e.tag;
    // Attributes appear in the map's key order, not page order. The result only labels traces and
    // failure messages.
    for (const auto& [k, v] : e.attrs) s += " " + k + "=\"" + v + "\"";
    return s + ">";
}

// ---- Settings by name ------------------------------------------------------

controller::Base base_named(const std::string& b) {
    // Any other text, including an empty attribute, maps to decimal.
    if (b == "bin") return controller::Base::bin;
    if (b == "oct") return controller::Base::oct;
    if (b == "hex") return controller::Base::hex;
    return controller::Base::dec;
}

controller::Mode mode_named(const std::string& m) {
    // Any other text maps to the unsigned mode.
    if (m == "ones") return controller::Mode::ones;
    if (m == "twos") return controller::Mode::twos;
    return controller::Mode::us;
}

// The result box that shows each base, per input base.
std::map<std::string, int> layout(const std::string& base) {
    using namespace controller;
    // Each input base lists the three other bases against result boxes 1 to 3. A page cell naming
    // the input's own base therefore finds no box in WorkedExamples.
    if (base == "bin") return {{"dec", result_box1}, {"oct", result_box2}, {"hex", result_box3}};
    if (base == "oct") return {{"dec", result_box1}, {"bin", result_box2}, {"hex", result_box3}};
    if (base == "hex") return {{"dec", result_box1}, {"bin", result_box2}, {"oct", result_box3}};
    return {{"bin", result_box1}, {"oct", result_box2}, {"hex", result_box3}};
}

// A freshly started main window with the given settings.
struct Session {
    fake::Window w;
    Session(const std::string& base, const std::string& mode, int len) {
        // Process-wide state is reset first so nothing from an earlier test leaks in. set_mode and
        // settings.length write that shared state, so they must follow the reset and the window
        // setup.
        controller::reset_process_state();
        controller::init_main_window(w);
        controller::set_base(w, base_named(base));
        controller::set_mode(mode_named(mode));
        // A length of 0 or less keeps whatever length the reset and initialisation left in place.
        if (len > 0) controller::settings.length = len;
    }
};

int to_int(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // Returns -1 for an empty string or any trailing character. For example, "8 " or "" then fails
    // the callers' range assertions. A leading sign is accepted by strtol.
    return end && *end == '\0' && !s.empty() ? static_cast<int>(v) : -1;
}

// ---- The independent model of one conversion ------------------------------

std::string with_options(std::string hex, bool c_hex, bool c_small) {
    // Lowercasing happens before the prefix is added, so the "x" is lowercase either way: "FF"
    // with both options set becomes "0xff".
    if (c_small)
        for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c_hex ? "0x" + hex : hex;
}

// What each result box shows for an accepted input, by machine arithmetic.
std::map<std::string, std::string> model_results(const std::string& mode, const std::string& base,
                                                 std::string input, int len) {
    const int lo = model::l_oct(len), lh = model::l_hex(len);
    const std::uint64_t m = model::mask(len);
    // Picks the ones' or two's complement reading. It is called only for the signed modes.
    auto signed_value = [&](std::uint64_t pattern, int bits) {
        return mode == "ones" ? model::ones_value(pattern, bits) : model::twos_value(pattern, bits);
    };
    std::map<std::string, std::string> r;
    if (base == "dec") {
        // The sign is noted and then stripped, including a '+', so parse sees digits only.
        const bool minus = !input.empty() && input[0] == '-';
        if (!input.empty() && (input[0] == '-' || input[0] == '+')) input.erase(0, 1);
        const std::uint64_t v = model::parse(input, 10);
        // Unsigned input is written straight at each digit count; signed
        // input goes through its len-bit complement form first.
        std::uint64_t pattern = mode == "us" ? v : v & m;
        // A negative number becomes its complement within len bits. At 8 bits, -5 gives 11111010
        // in ones' mode (~5) and 11111011 in twos' mode (0 - 5, wrapping in 64 bits before the
        // mask).
        if (minus) pattern = mode == "ones" ? ~v & m : (0 - v) & m;
        r["bin"] = model::fixed(pattern, 2, len);
        r["oct"] = model::fixed(pattern, 8, lo);
        r["hex"] = model::fixed(pattern, 16, lh);
        return r;
    }
    if (base == "bin") {
        const std::uint64_t v = model::parse(input, 2);
        // A typed binary number takes its first digit as the sign; the help
        // only shows numbers no wider than the length.
        const int bits = static_cast<int>(input.size());
        // bits is the typed width, not len. "101" is read in the signed modes as a 3-bit pattern
        // even at length 8.
        EXPECT_LE(bits, len) << "binary example wider than its length: " << input;
        r["dec"] = mode == "us" ? std::to_string(v) : std::to_string(signed_value(v, bits));
        r["oct"] = model::fixed(v, 8, lo);
        r["hex"] = model::fixed(v, 16, lh);
        return r;
    }
    if (base == "oct") {
        const std::uint64_t v = model::parse(input, 8);
        // Octal and hexadecimal inputs take len as the sign width. The hexadecimal result is also
        // masked to len bits.
        r["dec"] = mode == "us" ? std::to_string(v) : std::to_string(signed_value(v, len));
        r["bin"] = model::fixed(v, 2, len);
        r["hex"] = model::fixed(v & m, 16, lh);
        return r;
    }
    // An optional "0x" or "0X" prefix is dropped before the digits are parsed.
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) input.erase(0, 2);
    const std::uint64_t v = model::parse(input, 16);
    // When len is not a multiple of four, the binary result is wider than len. With lh equal to 2,
    // it has 8 digits.
    const int bits = 4 * lh;  // hexadecimal input gives a binary result of whole digits
    r["dec"] = mode == "us" ? std::to_string(v) : std::to_string(signed_value(v, len));
    r["bin"] = model::fixed(v, 2, bits);
    // The octal figure comes from the value cut to those whole-digit bits, not to len bits.
    r["oct"] = model::fixed(v & model::mask(bits), 8, lo);
    return r;
}

// The same figures straight from the engine, for decimal input.
std::map<std::string, std::string> engine_results(const std::string& mode, const std::string& input, int len) {
    const int lo = model::l_oct(len), lh = model::l_hex(len);
    // The buffers are zero-filled and two bytes larger than the size passed to the engine, so each
    // result ends in a NUL.
    char b[34] = {}, o[34] = {}, h[34] = {};
    if (mode == "us") {
        // The unsigned path strips a leading '+' before str_int. The signed paths pass the typed
        // text, sign included, to the complement functions.
        const std::string digits = !input.empty() && input[0] == '+' ? input.substr(1) : input;
        engine::Value v;
        engine::str_int(digits.c_str(), 32, v);
        engine::dec_bin(v, len, b, 32);
        engine::dec_oct(v, lo, o, 32);
        engine::dec_hex(v, lh, h, 32);
    } else {
        if (mode == "ones")
            engine::ones_comp(input.c_str(), len, b, 32);
        else
            engine::twos_comp(input.c_str(), len, b, 32);
        // In the signed modes, octal and hexadecimal are derived from the binary string; in
        // unsigned mode they come straight from the parsed value.
        engine::bin_oct(b, o, lo);
        engine::bin_hex(b, h, lh);
    }
    return {{"bin", b}, {"oct", o}, {"hex", h}};
}

// ---- Tests -------------------------------------------------------------------

class HelpPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Failing here stops each test before a missing page could pass as a page with no marked
        // elements.
        ASSERT_FALSE(page().empty()) << "cannot read the help page " << QNS_HELP_HTML;
    }
};

TEST_F(HelpPage, StandsAloneWithoutScriptsOrOutsideResources) {
    // Lowercased copy for case-insensitive searches. The title check below uses the original text,
    // because there the case matters.
    const std::string s = lower(page());
    EXPECT_NE(s.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page().find("Quorvel Numeral Studio 1.1"), std::string::npos);
    // Nothing that runs or loads: no scripts, frames, objects, pictures,
    // style sheets or fonts from elsewhere.
    for (const char* banned :
         {"<script", "<link", "@import", "url(", "<iframe", "<object", "<embed", "<img", "javascript:"})
        EXPECT_EQ(s.find(banned), std::string::npos) << "the page contains " << banned;
    const std::vector<Element> all = elements_with(page(), "");
    // Over 100 elements shows the parser got through the page; a bad attribute would have stopped
    // it early.
    ASSERT_GT(all.size(), 100u);
    for (const Element& e : all)
        for (const auto& [name, value] : e.attrs) {
            EXPECT_NE(lower(name), "src") << describe(e);
            // rfind with position 0 is a prefix test. Any attribute name starting with "on", such
            // as onclick, fails.
            EXPECT_NE(lower(name).rfind("on", 0), 0u) << "event handler in " << describe(e);
        }
}

TEST_F(HelpPage, LinksLeadToSectionsOfThePageOrTheProductSite) {
    std::set<std::string> ids;
    for (const Element& e : elements_with(page(), "id"))
        EXPECT_TRUE(ids.insert(e.attr("id")).second) << "id used twice: " << e.attr("id");
    const std::vector<Element> links = elements_with(page(), "href");
    ASSERT_GE(links.size(), 10u) << "the table of contents is missing";
    for (const Element& a : links) {
        const std::string href = a.attr("href");
        if (!href.empty() && href[0] == '#') {
            // A fragment link must name an id collected above.
            EXPECT_TRUE(ids.count(href.substr(1))) << "link to a missing section: " << href;
        } else {
            const bool site = href.rfind("https://quorvel.example/", 0) == 0 ||
                              href.rfind("https://www.quorvel.example/", 0) == 0;
            // The mailto address must end in the 16-character domain suffix. A length over 24
            // leaves at least two characters before it, after the 7 of "mailto:".
            const bool mail = href.rfind("mailto:", 0) == 0 && href.size() > 24 &&
                              href.compare(href.size() - 16, 16, "@quorvel.example") == 0;
            EXPECT_TRUE(site || mail) << "link away from the product: " << href;
        }
    }
    // The addresses are the ones the About and Help windows show.
    std::set<std::string> hrefs;
    for (const Element& a : links) hrefs.insert(a.attr("href"));
    EXPECT_TRUE(hrefs.count(QNS_URL)) << QNS_URL;
    EXPECT_TRUE(hrefs.count(QNS_URL_HELP)) << QNS_URL_HELP;
    EXPECT_TRUE(hrefs.count(std::string("mailto:") + QNS_CONTACT_EMAIL)) << QNS_CONTACT_EMAIL;
    // Every error of the program has a section of its own.
    for (const char* id : {"err-01", "err-02", "err-03", "err-04", "err-ff"})
        EXPECT_TRUE(ids.count(id)) << id;
}

TEST_F(HelpPage, BaseLabelTableMatchesTheWindow) {
    std::set<std::string> seen;
    for (const Element& row : elements_with(page(), "data-layout")) {
        SCOPED_TRACE(describe(row));
        const std::string base = row.attr("data-layout");
        seen.insert(base);
        std::map<std::string, std::string> cell;
        // A control missing from the row reads as an empty string through operator[], so the
        // comparison fails rather than being skipped.
        for (const Element& c : elements_with(row.inner, "data-control")) cell[c.attr("data-control")] = text_of(c.inner);
        // Labels are checked against a freshly started window for the row's base, in unsigned mode
        // and at the default length.
        Session s(base, "us", 0);
        EXPECT_EQ((std::vector<std::string>{cell["number"], cell["first"], cell["second"], cell["third"]}),
                  s.w.labels());
    }
    // The page must hold exactly the four layout rows, one per base.
    EXPECT_EQ(seen, (std::set<std::string>{"dec", "bin", "oct", "hex"}));
}

TEST_F(HelpPage, ValidRangeTablesMatchTheRangeWindowAndArithmetic) {
    std::map<int, std::map<std::string, std::string>> table;
    for (const Element& e : elements_with(page(), "data-row")) {
        // Digit-count rows also carry data-row but use data-lens instead of data-len, so they are
        // skipped here.
        if (!e.has("data-len")) continue;
        const int len = to_int(e.attr("data-len"));
        ASSERT_TRUE(len >= 1 && len <= 32) << describe(e);
        EXPECT_TRUE(table[len].emplace(e.attr("data-row"), text_of(e.inner)).second) << "twice: " << describe(e);
    }
    for (int len : {32, 24, 16, 8, 4}) EXPECT_TRUE(table.count(len)) << "no valid ranges for " << len << " bits";

    for (const auto& [len, row] : table) {
        SCOPED_TRACE("length " + std::to_string(len));
        // Twelve figures per length: the eight the window fills and the four minimums checked
        // against "0".
        EXPECT_EQ(row.size(), 12u);
        auto at = [&](const char* k) {
            auto it = row.find(k);
            return it == row.end() ? std::string("(missing)") : it->second;
        };

        // What the valid-range window shows at this length.
        static controller::ValidRanges w;
        controller::valid_ranges(len, &w);
        EXPECT_EQ(at("us-max"), w.dec_max);
        EXPECT_EQ(at("ones-min"), w.ones_min);
        EXPECT_EQ(at("ones-max"), w.ones_max);
        EXPECT_EQ(at("twos-min"), w.twos_min);
        EXPECT_EQ(at("twos-max"), w.twos_max);
        EXPECT_EQ(at("bin-max"), w.bin_max);
        EXPECT_EQ(at("oct-max"), w.oct_max);
        EXPECT_EQ(at("hex-max"), w.hex_max);
        for (const char* k : {"us-min", "bin-min", "oct-min", "hex-min"}) EXPECT_EQ(at(k), "0") << k;

        // The same bounds by machine arithmetic.
        const std::int64_t p = std::int64_t{1} << (len - 1);
        // stoll accepts a leading '+', so the signed 32-bit maxima parse despite their plus sign.
        auto number = [&](const char* k) { return std::stoll(at(k)); };
        EXPECT_EQ(number("us-max"), 2 * p - 1);
        EXPECT_EQ(number("ones-min"), -(p - 1));
        EXPECT_EQ(number("ones-max"), p - 1);
        EXPECT_EQ(number("twos-min"), -p);
        EXPECT_EQ(number("twos-max"), p - 1);
        EXPECT_EQ(at("bin-max"), model::fixed(model::mask(len), 2, len));
        EXPECT_EQ(at("oct-max"), model::fixed(model::mask(len), 8, model::l_oct(len)));
        EXPECT_EQ(at("hex-max"), model::fixed(model::mask(len), 16, model::l_hex(len)));
        // The window writes a plus sign on the upper bounds at 32 bits only.
        EXPECT_EQ(at("ones-max")[0] == '+', len == 32);
        EXPECT_EQ(at("twos-max")[0] == '+', len == 32);
    }
}

TEST_F(HelpPage, DigitCountTableCoversEveryLength) {
    std::map<std::string, std::map<int, int>> counts;  // row -> length -> digits
    for (const Element& e : elements_with(page(), "data-lens")) {
        SCOPED_TRACE(describe(e));
        const std::string lens = e.attr("data-lens"), row = e.attr("data-row");
        // data-lens holds one length, such as "5", or a range, such as "9-12". Without a dash,
        // from and to are the same.
        const std::size_t dash = lens.find('-');
        const int from = to_int(lens.substr(0, dash));
        const int to = dash == std::string::npos ? from : to_int(lens.substr(dash + 1));
        ASSERT_TRUE(from >= 1 && from <= to && to <= 32);
        for (int len = from; len <= to; ++len)
            EXPECT_TRUE(counts[row].emplace(len, to_int(text_of(e.inner))).second) << "length listed twice: " << len;
    }
    // Exactly two rows are expected, keyed "l_oct" and "l_hex" below.
    ASSERT_EQ(counts.size(), 2u);
    for (int len = 1; len <= 32; ++len) {
        SCOPED_TRACE("length " + std::to_string(len));
        controller::reset_process_state();
        controller::settings.length = len;
        // Stops at the first length that either row leaves out.
        ASSERT_TRUE(counts["l_oct"].count(len) && counts["l_hex"].count(len));
        EXPECT_EQ(counts["l_oct"][len], controller::length_of(len).l_oct);
        EXPECT_EQ(counts["l_hex"][len], controller::length_of(len).l_hex);
        EXPECT_EQ(counts["l_oct"][len], model::l_oct(len));
        EXPECT_EQ(counts["l_hex"][len], model::l_hex(len));
    }
}

TEST_F(HelpPage, WorkedExamplesAreWhatTheProgramShows) {
    const std::vector<Element> rows = elements_with(page(), "data-example");
    ASSERT_GE(rows.size(), 3u);
    std::set<std::string> keys;
    for (const Element& row : rows) {
        SCOPED_TRACE(describe(row));
        // data-example names the mode; the base defaults to decimal.
        const std::string mode = row.attr("data-example"), base = row.attr("data-base", "dec");
        const std::string input = row.attr("data-input");
        const int len = to_int(row.attr("data-len"));
        // Each option is on only when its attribute is exactly "1".
        const bool c_hex = row.attr("data-c-hex") == "1", c_small = row.attr("data-c-small") == "1";
        ASSERT_TRUE(len >= 1 && len <= 32);
        ASSERT_TRUE(mode == "us" || mode == "ones" || mode == "twos");
        // Keys take the form "mode input length" and are checked at the end for the examples the
        // mode section needs.
        keys.insert(mode + " " + input + " " + std::to_string(len));

        std::map<std::string, std::string> cells = boxes_of(row);
        EXPECT_EQ(cells["input"], input) << "the row shows another number than it is checked with";
        // Dropped so that only result boxes remain for the loop below.
        cells.erase("input");
        ASSERT_FALSE(cells.empty());

        // What the window shows after Convert.
        Session s(base, mode, len);
        if (c_hex) controller::toggle_C_hex(s.w);
        if (c_small) controller::toggle_C_small(s.w);
        s.w.type(input);
        controller::start(s.w);
        // Google Test evaluates the streamed text only on failure, so front() is reached only when
        // a message exists.
        EXPECT_TRUE(s.w.messages.empty()) << s.w.messages.front().text;
        const std::map<std::string, int> where = layout(base);

        std::map<std::string, std::string> expected = model_results(mode, base, input, len);
        std::map<std::string, std::string> from_engine;
        if (base == "dec") from_engine = engine_results(mode, input, len);
        // The prefix and lowercase options touch only the hexadecimal box, which a hexadecimal
        // input lacks.
        if (base != "hex") {
            expected["hex"] = with_options(expected["hex"], c_hex, c_small);
            if (from_engine.count("hex")) from_engine["hex"] = with_options(from_engine["hex"], c_hex, c_small);
        }

        for (const auto& [box, shown] : cells) {
            SCOPED_TRACE("box " + box);
            // Every cell must name a base that some result box shows for this input base.
            ASSERT_TRUE(where.count(box)) << "no result box holds this base";
            // Each figure must agree three ways: with the window, with the integer model and, for
            // decimal input, with the engine.
            EXPECT_EQ(shown, s.w.text(where.at(box)));
            EXPECT_EQ(shown, expected[box]);
            if (from_engine.count(box)) {
                EXPECT_EQ(shown, from_engine[box]);
            }
        }
    }
    // The examples that the mode section is built around.
    for (const char* k : {"ones -5 8", "twos -5 8", "us 300 8"}) EXPECT_TRUE(keys.count(k)) << k;
}

TEST_F(HelpPage, ErrorExamplesRaiseTheirError) {
    std::set<std::string> codes;
    for (const Element& row : elements_with(page(), "data-error")) {
        SCOPED_TRACE(describe(row));
        const std::string code = row.attr("data-error"), input = row.attr("data-input");
        codes.insert(code);
        const std::map<std::string, std::string> cells = boxes_of(row);
        // The input cell is compared only when the row names an input.
        if (!input.empty()) {
            EXPECT_EQ(cells.count("input") ? cells.at("input") : "", input);
        }

        Session s(row.attr("data-base", "dec"), row.attr("data-mode", "us"), 0);
        // The fake window is told to answer cancel, and exactly one message is then expected.
        s.w.fallback = controller::Answer::cancel;
        s.w.type(input);
        controller::start(s.w);
        ASSERT_EQ(s.w.messages.size(), 1u);
        EXPECT_EQ(s.w.messages[0].title, expect::error_title);
        // The code must stand on its own line of the message, as in "\nError 0x01\n".
        EXPECT_NE(s.w.messages[0].text.find("\nError " + code + "\n"), std::string::npos) << s.w.messages[0].text;
        // After an error the results show "--" and the typed number stays in its box.
        EXPECT_EQ(s.w.results(), (std::vector<std::string>{"--", "--", "--"}));
        EXPECT_EQ(s.w.text(controller::number_box), input);
    }
    EXPECT_EQ(codes, (std::set<std::string>{"0x01", "0x02", "0x03", "0x04"}));
}

TEST_F(HelpPage, AutoDetectExamplesGiveTheirLength) {
    std::size_t n = 0;
    for (const Element& row : elements_with(page(), "data-autodetect")) {
        SCOPED_TRACE(describe(row));
        ++n;
        const std::string input = row.attr("data-input");
        int detected = -1;
        bool note = false;
        // If several data-detected elements appear, the last one wins. None leaves -1, which fails
        // the assertion below.
        for (const Element& c : elements_with(row.inner, "data-detected")) detected = to_int(c.attr("data-detected"));
        for (const Element& c : elements_with(row.inner, "data-note")) note = c.attr("data-note") == "1";
        ASSERT_TRUE(detected >= 1 && detected <= 32);
        const std::map<std::string, std::string> cells = boxes_of(row);
        if (!input.empty()) {
            EXPECT_EQ(cells.count("input") ? cells.at("input") : "", input);
        }

        // Each row starts from 16 bits in unsigned mode, with the base taken from data-autodetect.
        Session s(row.attr("data-autodetect"), "us", 16);
        s.w.type(input);
        s.w.confirm_fallback = 1;  // Set
        EXPECT_TRUE(controller::auto_detect(s.w));
        // The confirmation is offered exactly once, with the detected length, and answering it
        // sets the global length.
        EXPECT_EQ(s.w.confirm_shown, std::vector<int>{detected});
        EXPECT_EQ(controller::settings.length, detected);
        // Only rows marked with data-note expect a message, and it must be the too-big text.
        ASSERT_EQ(s.w.messages.size(), note ? 1u : 0u);
        if (note) {
            EXPECT_EQ(s.w.messages[0].text, expect::auto_too_big_text);
        }
    }
    EXPECT_GE(n, 5u);
}

}  // namespace
