"""The browser edition as its user meets it: numeral-studio.html opened from
file:// in headless Chromium, driven through its controls and keyboard, and
checked against the tests' integer model (tests/convert_model.cpp, asked
through expect.js in Node.js) at lengths 1 to 4096, and in the float modes
against the float reference (tests/float_reference.cpp, a native program).

Usage: python3 page_test.py path/to/numeral-studio.html
"""

import base64
import hashlib
import json
import os
import re
import pathlib
import struct
import subprocess
import sys
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import browser

HERE = pathlib.Path(__file__).resolve().parent
PAGE = None
B = None  # one Chromium for the whole run; every test loads the page afresh
MODES = ["unsigned", "ones", "twos"]


def edges(length):
    """Each limit of the range at a length and one past it, in every base and
    mode: (base, mode, text, past the limit)."""
    w = length
    top, half = (1 << w) - 1, 1 << (w - 1)
    pairs = [("dec", "unsigned", top, top + 1), ("dec", "ones", half - 1, half), ("dec", "twos", half - 1, half),
             ("dec", "ones", 1 - half, -half), ("dec", "twos", -half, -half - 1)]
    cases = [("bin", "twos", "1" + "0" * (w - 1), False)]  # -2^(w-1)
    for mode in MODES:
        pairs += [("bin", mode, "1" * w, "1" + "0" * w), ("oct", mode, f"{top:o}", f"{top + 1:o}"),
                  ("hex", mode, f"{top:X}", f"{top + 1:X}")]
    for base, mode, limit, past in pairs:
        cases += [(base, mode, str(limit), False), (base, mode, str(past), True)]
    return cases


def is_expression(text):
    """Whether a line is an integer expression: an operator or a parenthesis
    after one leading sign (tests/EXPRESSIONS.md)."""
    t = text.strip(" \t")
    return any(c in "+-*/%&|^~<>()" for c in (t[1:] if t[:1] in "+-" else t))


def model(request):
    """The integer model's answer to one request (see expect.js)."""
    node = os.environ.get("QNS_NODE", "node")
    out = subprocess.run([node, str(HERE / "expect.js"), os.environ["QNS_REFERENCE"]], input=json.dumps(request),
                         capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


# The float formats: their lengths and names on the status line.
FORMATS = {"f16": 16, "bf16": 16, "f32": 32, "f64": 64, "f128": 128, "tf32": 19, "f80": 80, "e5m2": 8, "e4m3": 8, "e3m2": 6,
           "e2m3": 6, "e2m1": 4, "e8m0": 8}
STATUS = {"f16": "binary16", "bf16": "bfloat16", "f32": "binary32", "f64": "binary64", "f128": "binary128",
          "tf32": "TensorFloat-32", "f80": "x87 extended", "e5m2": "E5M2", "e4m3": "E4M3", "e3m2": "E3M2", "e2m3": "E2M3",
          "e2m1": "E2M1", "e8m0": "E8M0"}
RANGE_IDS = ["range-dec-max", "range-ones-min", "range-ones-max", "range-twos-min", "range-twos-max", "range-bin-max",
             "range-oct-max", "range-hex-max"]


def float_reference(requests):
    """The float reference's answers, one per request: a line's tab-separated
    fields, or for a `cases` request its lines' fields up to "end"."""
    program = os.environ.get("QNS_FLOAT_REFERENCE", "")
    if not os.path.isfile(program):
        raise AssertionError(f"float reference {program!r} not found: build the native preset first "
                             "(cmake --preset native && cmake --build --preset native), or set QNS_FLOAT_REFERENCE")
    out = subprocess.run([program], input="\n".join(requests) + "\n", capture_output=True, encoding="latin1", check=True)
    lines, answers = iter(out.stdout.split("\n")), []
    for r in requests:
        if r.startswith("cases "):
            block = []
            for line in lines:
                if line == "end":
                    break
                block.append(line.split("\t"))
            answers.append(block)
        else:
            answers.append(next(lines).split("\t"))
    return answers


def hex_of(text):
    return text.encode("latin1").hex() or "-"


def float_read(cases):
    """What each (mode, base, text) reads as: {"error": N} or the reading."""
    out = []
    for f in float_reference([f"read {m} {b} {hex_of(t)}" for m, b, t in cases]):
        if f[0] == "error":
            out.append({"error": int(f[1])})
            continue
        keys = ["pattern", "shortest", "exact", "rounding", "cls", "sign", "exponent", "fraction", "nan", "payload"]
        out.append({"error": 0, **dict(zip(keys, f[1:]))})
    return out


def float_facts(w):
    """The line under the pattern's fields that a reading gives."""
    cls = {"nan": "NaN", "pseudo-nan": "pseudo-NaN"}.get(w["cls"], w["cls"])
    if w["cls"] in ("normal", "subnormal"):
        return f"{cls}, exponent {w['exponent']}"
    if w["cls"] == "nan" and w["nan"] != "-":
        return f"{cls}, {w['nan']}, payload 0x{w['payload'][2:].upper()}"
    if w["cls"] in ("pseudo-denormal", "unnormal", "pseudo-infinity", "pseudo-nan"):
        return f"{cls}, refused by the 80387 and later as an invalid operand"
    return cls


def setUpModule():
    global B
    B = browser.Browser()


def tearDownModule():
    B.close()


class PageTest(unittest.TestCase):
    # ---- Driving the page ----------------------------------------------------------
    @property
    def d(self):
        return B.driver

    def load(self, fragment=""):
        self.d.get("about:blank")  # a new document, even when only the fragment differs
        B.requests()
        self.d.get(browser.page_url(PAGE, fragment))
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script("return document.documentElement.dataset.ready"))

    def el(self, id_):
        return self.d.find_element(By.ID, id_)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def value(self, id_):
        return self.js("return document.getElementById(arguments[0]).value", id_)

    def texts(self, *ids):
        return self.js("return arguments[0].map(i => document.getElementById(i).textContent)", list(ids))

    def boxes(self):
        return [self.value("r1"), self.value("r2"), self.value("r3")]

    def labels(self):
        return self.texts("label-0", "label-1", "label-2", "label-3")

    def status(self):
        return self.texts("status-base", "status-mode", "status-len")

    def message(self):
        return self.el("message").text

    def type_number(self, text, enter=True):
        box = self.el("number")
        box.clear()
        box.send_keys(text + (Keys.ENTER if enter else ""))

    def put_number(self, text):
        """A number too long to type key by key, as a paste puts it."""
        self.js("document.getElementById('number').value = arguments[0]", text)

    def wait_for_address(self, fragment):
        """The address is written just after the page shows a change."""
        try:
            WebDriverWait(self.d, 5).until(lambda d: d.execute_script("return location.hash") == fragment)
        except TimeoutException:
            self.assertEqual(self.js("return location.hash"), fragment)

    def dialog_open(self):
        return self.js("return document.getElementById('ask').open")

    def dialog(self):
        """Title and text of the open dialog, and its buttons."""
        self.assertTrue(self.dialog_open(), "no dialog is open")
        buttons = [b.text for b in self.d.find_elements(By.CSS_SELECTOR, "#ask-buttons button")]
        return self.el("ask-title").text, self.el("ask-text").text, buttons

    def answer(self, button):
        self.el("ask-" + button).click()
        self.assertFalse(self.dialog_open() and self.el("ask-title").text == "", "dialog left open empty")

    def choose(self, base=None, mode=None):
        if base:
            Select(self.el("base")).select_by_value(base)
        if mode:
            Select(self.el("mode")).select_by_value(mode)

    def set_length(self, typed):
        box = self.el("length")
        box.clear()
        box.send_keys(typed + Keys.ENTER)

    # ---- Worked examples ------------------------------------------------------------
    def test_worked_examples(self):
        # (base, mode, standard length, 0x, small, typed) -> the three boxes
        cases = [
            ("dec", "twos", "8", False, False, "-5", ["11111011", "373", "FB"]),
            ("dec", "unsigned", "8", False, False, "300", ["--", "--", "--"]),  # more than 8 bits hold
            ("dec", "unsigned", "32", True, True, "255", ["00000000000000000000000011111111", "00000000377", "0x000000ff"]),
            ("dec", "unsigned", "16", True, True, "48879", ["1011111011101111", "137357", "0xbeef"]),
            ("hex", "unsigned", "8", True, True, "0xFF", ["255", "11111111", "377"]),
            ("dec", "unsigned", "32", False, False, "4294967295", ["1" * 32, "37777777777", "FFFFFFFF"]),
            ("bin", "twos", "32", False, False, "1" + "0" * 31, ["-2147483648", "20000000000", "80000000"]),
            ("oct", "ones", "8", False, False, "377", ["-0", "11111111", "FF"]),
            ("dec", "twos", "64", False, False, "-5", ["1" * 61 + "011", "1777777777777777777773", "FFFFFFFFFFFFFFFB"]),
        ]
        for base, mode, length, prefix, small, typed, want in cases:
            with self.subTest(typed=typed, base=base, mode=mode, length=length):
                self.load()
                self.choose(base, mode)
                self.d.find_element(By.CSS_SELECTOR, f'.std button[data-len="{length}"]').click()
                if prefix:
                    self.el("prefix").click()
                if small:
                    self.el("lower").click()
                self.type_number(typed)
                self.assertEqual(self.boxes(), want)
                self.assertFalse(self.dialog_open())

    def test_the_download_example_from_an_address(self):
        self.load("#base=dec&mode=twos&len=8&n=-5")
        self.assertEqual(self.boxes(), ["11111011", "373", "FB"])
        self.assertEqual(self.value("number"), "-5")
        self.assertEqual(self.status(), ["Dec", "2s comp", "8"])

    def test_edges_of_the_ranges(self):
        # Each limit of each word's range and one past it, in every base and
        # mode, at lengths on both sides of the words 64, 128 and 4096,
        # through the page's controls. A script does the clicking, as in the
        # seeded run below.
        cases = [(b, m, n, t, past) for n in (33, 64, 65, 127, 128, 129, 4095, 4096) for b, m, t, past in edges(n)]
        want = model({"convert": [{"settings": {"base": b, "mode": m, "len": n, "prefix": False, "lower": False},
                                   "text": t, "answers": ""} for b, m, n, t, _ in cases]})
        # The table's limits are the model's.
        self.assertEqual([w["errors"] == [3] for w in want], [past for *_, past in cases])
        self.load()
        run = """
            const [batch, done] = arguments, out = [];
            const $ = (id) => document.getElementById(id);
            for (const [base, mode, len, text] of batch) {
              for (const [id, v] of [['base', base], ['mode', mode]])
                if ($(id).value !== v) { $(id).value = v; $(id).dispatchEvent(new Event('change')); }
              $('length').value = String(len);
              $('length-form').requestSubmit();
              $('number').value = text;
              $('number-form').requestSubmit();
              out.push([$('status-len').textContent, ['r1', 'r2', 'r3'].map((i) => $(i).value), $('message').textContent,
                        $('wider').hidden ? 0 : Number($('wider').dataset.len)]);
            }
            done(out);"""
        got = self.d.execute_async_script(run, [c[:4] for c in cases])
        wrong = []
        for (base, mode, length, typed, _), w, (status, boxes, message, wider) in zip(cases, want, got):
            error = message.startswith("Error 0x03:")
            if (status, boxes, error, wider) != (str(length), w["boxes"], w["errors"] == [3], w["wider"]):
                wrong.append((base, mode, length, typed[:40], status, boxes[0][:40], message[:60], wider, w["wider"]))
        self.assertEqual(wrong[:5], [], f"{len(wrong)} of {len(cases)} edges differ")

    def test_the_most_negative_128_bit_number_from_an_address(self):
        self.load("#base=dec&mode=twos&len=128&n=-170141183460469231731687303715884105728")
        self.assertEqual(self.status(), ["Dec", "2s comp", "128"])
        self.assertEqual(self.value("r1"), "1" + "0" * 127)
        self.assertEqual(self.js("return [...document.getElementById('r1').children].map((e) => e.textContent)"),
                         ["1000"] + ["0000"] * 31)
        self.assertEqual(self.boxes()[1:], ["2" + "0" * 42, "8" + "0" * 31])

    def test_error_0x03_offers_the_least_length_that_holds_the_number(self):
        # (length, typed): the control names that length; pressing it sets
        # it and converts.
        def settings(typed, length):
            return {"base": "dec", "mode": "twos" if typed[0] == "-" else "unsigned", "len": length, "prefix": False,
                    "lower": False}
        cases = [(64, str(1 << 127)), (32, str((1 << 64) - 1)), (32, str(1 << 64)), (12, str(-(1 << 63))),
                 (64, str(-(1 << 127))), (200, str(1 << 256)), (32, str(1 << 32)), (4096, str(1 << 4096))]
        want = model({"convert": [{"settings": settings(t, n), "text": t, "answers": ""} for n, t in cases]})
        self.assertEqual([w["wider"] for w in want], [128, 64, 65, 64, 128, 257, 33, 0])
        wide = model({"once": [{"settings": settings(t, w["wider"] or n), "text": t} for (n, t), w in zip(cases, want)]})
        for (length, typed), w, at_word in zip(cases, want, wide):
            with self.subTest(length=length, typed=typed[:20]):
                self.load(f"#mode={settings(typed, length)['mode']}&len={length}")
                self.put_number(typed)
                self.el("convert").click()
                side = " is below " if typed[0] == "-" else " is above "
                self.assertTrue(self.message().startswith("Error 0x03: ") and side in self.message(), self.message())
                self.assertEqual(self.el("wider").is_displayed(), w["wider"] != 0)
                if w["wider"]:
                    self.assertEqual(self.el("wider").text, f"Use {w['wider']} bits")
                    self.el("wider").click()
                    self.assertEqual(self.status()[2], str(w["wider"]))
                    self.assertEqual(self.boxes(), at_word["boxes"])
                    self.assertFalse(self.message().startswith("Error"), self.message())
                    self.assertFalse(self.el("wider").is_displayed())

    # ---- Errors and the question dialog -------------------------------------------------
    def test_information_errors_show_their_numbers_inline(self):
        for base, mode, typed, error in [("dec", "unsigned", "", "0x01"), ("hex", "unsigned", "0x", "0x01"),
                                         ("dec", "unsigned", "+", "0x01"), ("dec", "unsigned", "4294967296", "0x03"),
                                         ("dec", "ones", "-2147483648", "0x03"), ("oct", "unsigned", "40000000000", "0x03")]:
            with self.subTest(typed=typed, base=base):
                self.load()
                self.choose(base, mode)
                self.type_number(typed)
                self.assertFalse(self.dialog_open())
                self.assertEqual(self.boxes(), ["--"] * 3)
                self.assertTrue(self.message().startswith("Error " + error + ":"), self.message())

    def test_question_with_each_answer(self):
        # Binary -101 is signed (0x04): Yes removes the sign and converts.
        for answer in ["yes", "no", "cancel", "escape"]:
            with self.subTest(answer=answer):
                self.load()
                self.choose("bin")
                self.type_number("-101")
                title, text, buttons = self.dialog()
                self.assertEqual(title, "Error 0x04")
                self.assertEqual(buttons, ["Yes", "No", "Cancel"])
                self.assertIn("signed", text)
                self.assertEqual(self.boxes(), ["--"] * 3)  # shown before the answer
                if answer == "escape":
                    self.d.switch_to.active_element.send_keys(Keys.ESCAPE)
                else:
                    self.answer(answer)
                self.assertFalse(self.dialog_open())
                if answer == "yes":
                    self.assertEqual(self.value("number"), "101")
                    self.assertEqual(self.boxes(), ["5", "00000000005", "00000005"])
                    self.assertIn("Corrected -101 to 101", self.message())
                else:
                    self.assertEqual(self.value("number"), "-101")
                    self.assertEqual(self.boxes(), ["--"] * 3)
                    self.assertTrue(self.message().startswith("Error 0x04:"), self.message())

    def test_chain_of_corrections(self):
        # Decimal unsigned -5x: 0x04, then 0x02 for 5x, then 5.
        self.load()
        self.type_number("-5x")
        self.assertEqual(self.dialog()[0], "Error 0x04")
        self.answer("yes")
        self.assertEqual(self.dialog()[0], "Error 0x02")
        self.assertEqual(self.value("number"), "5x")
        self.answer("yes")
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.value("number"), "5")
        self.assertEqual(self.boxes()[2], "00000005")
        # Hexadecimal 0xZ: 0x02, Yes leaves 0x, which is empty (0x01).
        self.choose("hex")
        self.type_number("0xZ")
        self.assertEqual(self.dialog()[0], "Error 0x02")
        self.answer("yes")
        self.assertEqual(self.value("number"), "0x")
        self.assertFalse(self.dialog_open())
        self.assertIn("Error 0x01:", self.message())

    # ---- Every control --------------------------------------------------------------------
    def test_base_and_mode_controls(self):
        self.load()
        self.assertEqual(self.labels(), ["Dec", "Bin", "Oct", "Hex"])
        self.assertEqual(self.status(), ["Dec", "unsigned", "32"])
        self.assertEqual(self.value("number"), "0")
        self.assertEqual(self.boxes(), ["--"] * 3)
        self.type_number("10")
        # Each change of a setting converts the number again: the boxes follow.
        steps = [("bin", None, ["Bin", "Dec", "Oct", "Hex"]), ("oct", None, ["Oct", "Dec", "Bin", "Hex"]),
                 ("hex", None, ["Hex", "Dec", "Bin", "Oct"]), ("dec", None, ["Dec", "Bin", "Oct", "Hex"]),
                 (None, "ones", None), (None, "twos", None), (None, "unsigned", None)]
        base, mode, settings = "dec", "unsigned", []
        for b, m, _ in steps:
            base, mode = b or base, m or mode
            settings.append({"base": base, "mode": mode, "len": 32})
        want = model({"convert": [{"settings": st, "text": "10", "answers": ""} for st in settings]})
        for (b, m, labels), w in zip(steps, want):
            self.choose(b, m)
            if labels:
                self.assertEqual(self.labels(), labels)
                self.assertEqual(self.status()[0], labels[0])
            self.assertEqual(self.boxes(), w["boxes"], (b, m))
        self.d.find_element(By.CSS_SELECTOR, ".std button[data-len='8']").click()
        self.assertEqual(self.boxes(), ["00001010", "012", "0A"])

    def test_lengths(self):
        self.load("#len=12")  # the lengths as the address gives them, before any change
        self.assertEqual(self.texts("len-bin", "len-oct", "len-hex"), ["12", str(-(-12 // 3)), str(-(-12 // 4))])
        measured = [1, 8, 12, 32, 33, 63, 64, 65, 128, 129, 4095, 4096]
        ranges = model({"ranges": measured})
        for length in ["4", "8", "16", "24", "32", "64", "128", "256"]:
            self.d.find_element(By.CSS_SELECTOR, f'.std button[data-len="{length}"]').click()
            n = int(length)
            self.assertEqual(self.status()[2], length)
            self.assertEqual(self.texts("len-bin", "len-oct", "len-hex"), [length, str(-(-n // 3)), str(-(-n // 4))])
            pressed = self.js("return [...document.querySelectorAll('.std button[aria-pressed=true]')].map(b => b.dataset.len)")
            self.assertEqual(pressed, [length])
        # Any length: accepted from 1 to 4096; anything else leaves the length and says so.
        for typed, length in [("12", "12"), ("0", "12"), ("4097", "12"), ("", "12"), ("4294967295", "12"), ("1", "1"),
                              ("65", "65"), ("4096", "4096")]:
            with self.subTest(typed=typed):
                self.set_length(typed)
                self.assertEqual(self.status()[2], length)
                if typed == length:
                    self.assertEqual(self.el("length-note").text, f"Length set to {typed} bit.")
                else:
                    self.assertIn("from 1 to 4096 bit", self.el("length-note").text)
        # The valid ranges, and the value width their note names; the
        # length in their title shows while they are closed too.
        self.assertEqual(self.el("range-len").text, "4096")
        self.el("ranges-view").find_element(By.TAG_NAME, "summary").click()
        for length, want in zip(measured, ranges):
            self.set_length(str(length))
            self.assertEqual(self.el("range-len").text, str(length))
            self.assertEqual(self.texts(*RANGE_IDS), want)
            self.assertIn(f"keeps its low {length} bits", self.el("ranges-view").text)

    def test_auto_detect(self):
        self.load()
        self.type_number("1011", enter=False)
        self.el("auto-detect").click()
        self.assertFalse(self.dialog_open())
        self.assertIn("not in decimal", self.el("length-note").text)
        self.assertEqual(self.status()[2], "32")
        self.choose("bin")
        for typed, answer, proposed, after in [("1011", "set", 4, "4"), ("-101", "cancel", 4, "4"),
                                                ("1" * 40, "set", 40, "40"), ("1" * 65, "set", 65, "65"),
                                                ("1" * 4096, "set", 4096, "4096"), ("1" * 4097, None, None, "4096"),
                                                ("", "set", 1, "1")]:
            with self.subTest(typed=typed[:8], answer=answer):
                self.put_number(typed)
                self.el("auto-detect").click()
                if proposed is None:  # more bits than any length: refused, and said so
                    self.assertFalse(self.dialog_open())
                    self.assertIn("too big for 4096 bits", self.el("length-note").text)
                else:
                    title, text, buttons = self.dialog()
                    self.assertEqual(buttons, ["Set", "Cancel"])
                    self.assertEqual(text, f"Auto-detected length is {proposed} bit.")
                    self.answer(answer)
                self.assertEqual(self.status()[2], after)
        self.choose("hex")
        self.type_number("0xFFF", enter=False)
        self.el("auto-detect").click()
        self.assertIn("is 12 bit", self.dialog()[1])
        self.answer("set")
        self.type_number("FFF")
        self.choose(mode="twos")
        self.type_number("FFF")
        self.assertEqual(self.boxes(), ["-1", "111111111111", "7777"])

    def test_corrections_and_start_again(self):
        self.load()
        self.type_number("42")
        shown = self.boxes()
        for button, typed, want in [("refine", "12,345", "12345"), ("refine", "-12a3", "-123"), ("refine", "", "0"),
                                    ("remove-sign", "--42", "-42"), ("remove-sign", "+42", "42"),
                                    ("remove-sign", "42", "42"), ("remove-sign", "-", "0")]:
            self.type_number(typed, enter=False)
            typed_shows = self.boxes()
            self.el(button).click()
            self.assertEqual(self.value("number"), want, (button, typed))
            self.assertEqual(self.boxes(), typed_shows)  # the corrections convert nothing
        self.type_number("42")
        self.choose("hex", "twos")
        self.d.find_element(By.CSS_SELECTOR, '.std button[data-len="8"]').click()
        self.el("prefix").click()
        self.el("reload").click()  # settings back, options kept, the number converted again
        self.assertEqual(self.status(), ["Dec", "unsigned", "32"])
        self.assertEqual(self.labels(), ["Dec", "Bin", "Oct", "Hex"])
        self.assertEqual(self.boxes(), shown[:2] + ["0x" + shown[2]])
        self.assertTrue(self.el("prefix").is_selected())
        self.choose("bin")
        self.el("refresh").click()  # boxes cleared, settings kept
        self.assertEqual(self.value("number"), "0")
        self.assertEqual(self.boxes(), ["--"] * 3)
        self.assertEqual(self.status()[0], "Bin")
        self.el("refresh-reload").click()
        self.assertEqual(self.status(), ["Dec", "unsigned", "32"])

    def test_number_box_takes_what_the_length_reads(self):
        # The word's bits and 16 characters more: what the converter reads,
        # separators aside; the box holds twice as many, for them.
        # 32767 characters at every length, separators aside: leading zeros
        # never make a number too long.
        for length in (1, 4096):
            self.load(f"#base=bin&len={length}")
            self.assertEqual(self.js("return document.getElementById('number').maxLength"), 2 * 32767)
        # What the box did not read is said; separators do not count.
        self.load("#base=bin&len=32")
        for text, cut in [("0" * 32767 + "1", True), ("0_" * 32766 + "1", False), ("0" * 32766 + "1", False)]:
            with self.subTest(text=text):
                want = model({"convert": [{"settings": {"base": "bin", "mode": "unsigned", "len": 32}, "text": text,
                                           "answers": ""}]})[0]
                self.put_number(text)
                self.el("convert").click()
                self.assertEqual(self.boxes(), want["boxes"])
                self.assertEqual(self.message().startswith("The number box reads 32767 characters"), cut, self.message()[:100])

    def test_hex_options_apply_at_once(self):
        self.load()
        self.type_number("255")
        self.assertEqual(self.boxes()[2], "000000FF")
        self.el("prefix").click()
        self.assertEqual(self.boxes()[2], "0x000000FF")
        self.el("lower").click()
        self.assertEqual(self.boxes()[2], "0x000000ff")
        self.type_number("25x5")
        self.answer("no")
        self.assertEqual(self.boxes()[2], "--")

    def test_copy_buttons(self):
        # Binary and hexadecimal results are grouped by four on screen; Copy
        # takes the plain digits.
        self.load("#len=64")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.type_number("48879")
        shown = model({"once": [{"settings": {"base": "dec", "mode": "unsigned", "len": 64, "prefix": False, "lower": False},
                                 "text": "48879"}]})[0]["boxes"]
        self.assertEqual(len(set(shown)), 3)  # three different texts: each copy is told apart
        groups = self.js("return ['r1', 'r3'].map((i) => document.getElementById(i).children.length)")
        self.assertEqual(groups, [16, 4])
        for i in (1, 2, 3):
            self.d.find_element(By.CSS_SELECTOR, f'.copy[data-box="{i}"]').click()
            # The copy finishes asynchronously; the page says so when it has.
            WebDriverWait(self.d, 5).until(lambda d: self.message() == "Copied " + shown[i - 1] + ".")
            got = self.d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('ERR ' + e))")
            self.assertEqual(got, shown[i - 1])

    def test_side_by_side(self):
        texts = ["-5", "200", "2147483648", "12x", "-9223372036854775808", "18446744073709551615",
                 "-170141183460469231731687303715884105728"]
        for length in (8, 64, 128):
            with self.subTest(length=length):
                self.side_by_side(length, texts)

    def side_by_side(self, length, texts):
        want = model({"once": [{"settings": {"base": "dec", "mode": m, "len": length, "prefix": False, "lower": False},
                                "text": t} for t in texts for m in MODES]})
        self.load(f"#len={length}")
        self.assertFalse(self.el("side-view").is_displayed())
        self.el("side").click()
        self.assertTrue(self.el("side-view").is_displayed())
        self.wait_for_address(f"#base=dec&mode=unsigned&len={length}&side=1")
        for k, t in enumerate(texts):
            self.type_number(t)
            if self.dialog_open():
                self.answer("no")
            for m in range(3):
                card = self.d.find_element(By.CSS_SELECTOR, f'.mode-card[data-mode="{m}"]')
                dd = [e.get_attribute("textContent") for e in card.find_elements(By.CSS_SELECTOR, "dd:not(.error)")]
                expected = want[3 * k + m]
                self.assertEqual(dd, expected["boxes"], (t, m))
                errors = [e.text.split(":")[0] for e in card.find_elements(By.CSS_SELECTOR, "dd.error")]
                self.assertEqual(errors, [f"Error 0x0{expected['error']}"] if expected["error"] else [], (t, m))

    def test_error_explanations(self):
        self.load()
        self.el("errors-view").find_element(By.TAG_NAME, "summary").click()
        terms = [e.text for e in self.d.find_elements(By.CSS_SELECTOR, "#error-list dt")]
        self.assertEqual(terms, ["Error 0x01", "Error 0x02", "Error 0x03", "Error 0x04", "Error 0xFF"])
        for dd in self.d.find_elements(By.CSS_SELECTOR, "#error-list dd"):
            self.assertGreater(len(dd.text), 20)

    # ---- The address ------------------------------------------------------------------------
    def test_link_state(self):
        self.load("#base=hex&mode=twos&len=12&n=FFF")
        self.assertEqual(self.status(), ["Hex", "2s comp", "12"])
        self.assertEqual(self.boxes(), ["-1", "111111111111", "7777"])
        # Every change is written back, so the address can be bookmarked.
        self.choose(mode="ones")
        self.el("lower").click()
        self.type_number("0x7f")
        link = "#base=hex&mode=ones&len=12&lower=1&n=0x7f"
        self.wait_for_address(link)
        shown = self.boxes()
        self.load(link)
        self.assertEqual(self.boxes(), shown)
        self.assertTrue(self.el("lower").is_selected())
        # A new address in the same tab (an edited or followed link) converts
        # anew; a link of version 1.1 names the unsigned mode "us".
        self.js("location.hash = '#base=oct&mode=us&len=8&n=17'")
        WebDriverWait(self.d, 5).until(lambda d: self.status() == ["Oct", "unsigned", "8"])
        self.assertEqual(self.boxes(), ["15", "00001111", "0F"])
        self.wait_for_address("#base=oct&mode=unsigned&len=8&n=17")
        # Signs and blanks survive the address; nonsense is ignored.
        self.load("#n=%2B5%20&len=4097&base=nine&mode=twos")
        self.assertEqual(self.status(), ["Dec", "2s comp", "32"])
        self.assertEqual(self.value("number"), "+5 ")
        self.assertEqual(self.boxes()[2], "00000005")  # the blank is no part of it
        self.wait_for_address("#base=dec&mode=twos&len=32&n=%2B5%20")

    # ---- As typed, as programmers write numbers --------------------------------------------
    def test_typing_converts_and_errors_wait_quietly_for_enter(self):
        self.load("#len=8")
        self.type_number("255", enter=False)
        self.assertEqual(self.boxes(), ["11111111", "377", "FF"])
        self.assertEqual(self.message(), "")  # results are not announced while typing
        self.el("number").send_keys("x")
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.boxes(), ["--"] * 3)
        self.assertTrue(self.message().startswith('Error 0x02: "x" (column 4) is not a decimal digit. '), self.message())
        live = "const m = document.getElementById('message'); return [m.className, m.getAttribute('aria-live')]"
        self.assertEqual(self.js(live), ["msg error quiet", "off"])
        self.wait_for_address("#base=dec&mode=unsigned&len=8&n=255x")
        self.el("number").send_keys(Keys.ENTER)  # the question comes with Enter, as before
        self.assertEqual(self.dialog()[0], "Error 0x02")
        self.answer("no")
        self.assertEqual(self.js(live), ["msg error", "polite"])
        self.assertTrue(self.message().startswith("Error 0x02: "), self.message())

    def test_expressions_as_typed(self):
        # Computed as typed, an error in place with its column, the bits
        # flipped give the number; a float expression says what it raised.
        self.load("#base=hex&len=8")
        self.type_number("0xF0 | 0x0F", enter=False)
        self.assertEqual(self.boxes(), ["255", "11111111", "377"])
        self.type_number("1 +", enter=False)
        self.assertTrue(self.message().startswith('Error 0x05: Expected a number after "+" (column 4).'), self.message())
        self.load("#mode=f64&n=0.1%20%2B%200.2")
        self.assertEqual(self.boxes()[2], "3FD3333333333334")
        self.assertIn("Raised: inexact. Before rounding, the last step's exact result was "
                      "0.3000000000000000166533453693773481063544750213623046875.", self.message())

    def test_prefixes_and_separators_as_typed(self):
        # (base chosen, typed): the base read, the results and any error from
        # the model; the page's note says when a prefix chose the base.
        cases = [("dec", "0x1F"), ("dec", "0b1010"), ("dec", "-0o17"), ("hex", "0b101"), ("oct", "0o17"),
                 ("bin", "0x_FF"), ("dec", "1_000_000"), ("dec", "1'000'000"), ("hex", "0xFFFF_FFFF"),
                 ("bin", "0b1010_0101"), ("dec", "1__000"), ("dec", "_1"), ("dec", "1_"), ("hex", "0x_FF"),
                 ("oct", "0o7'"), ("dec", "1_2'3")]
        want = model({"convert": [{"settings": {"base": b, "mode": "twos", "len": 32}, "text": t, "answers": ""}
                                  for b, t in cases]})
        self.assertEqual(want[0]["boxes"][0], "31")
        self.load("#mode=twos")
        for (base, typed), w in zip(cases, want):
            with self.subTest(base=base, typed=typed):
                self.choose(base)
                self.type_number(typed, enter=False)
                # The list keeps the base chosen; the labels follow the base read.
                self.assertEqual([self.value("base"), self.boxes()], [base, w["boxes"]])
                self.assertEqual(self.status()[0], {"dec": "Dec", "bin": "Bin", "oct": "Oct", "hex": "Hex"}[w["base"]])
                shown = self.message()
                note = {"bin": "binary (0b", "oct": "octal (0o", "hex": "hexadecimal (0x"}.get(w["base"])
                self.assertEqual(shown.startswith(f"Read as {note} prefix)."), w["base"] != base, shown)
                error = shown.split("Error ")[1][:4] if "Error " in shown else None
                self.assertEqual(error, f"0x0{w['errors'][0]}" if w["errors"] else None, shown)

    def test_a_bad_address_parameter_is_named(self):
        self.load("#base=dec&mode=bogus&len=0&n=5")
        shown = self.message()
        self.assertIn("mode=bogus, len=0", shown)
        self.assertEqual(self.status(), ["Dec", "unsigned", "32"])
        self.assertEqual(self.boxes()[2], "00000005")
        self.load("#len=4097")
        self.assertIn("len=4097", self.message())

    def test_a_prefix_decides_only_while_it_is_there(self):
        self.load("#base=dec")
        self.type_number("0x10", enter=False)
        self.assertEqual([self.value("base"), self.boxes()[0]], ["dec", "16"])
        self.type_number("255", enter=False)
        self.assertEqual([self.value("base"), self.labels()[0], self.boxes()[2]], ["dec", "Dec", "000000FF"])
        # Wrap to the length keeps the low bits of a number too big, and says so.
        self.load("#len=8&wrap=1&n=300")
        self.assertEqual(self.boxes(), ["00101100", "054", "2C"])
        self.assertIn("Wrapped to its low 8 bits", self.message())
        self.el("wrap").click()
        self.assertEqual(self.boxes(), ["--", "--", "--"])
        self.assertTrue(self.message().startswith("Error 0x03: 300 is above 255, the largest 8-bit unsigned value. "
                                                  "It needs 9 bits"), self.message())
        # A mode changed after a result converts again: no binary32 result
        # stands under binary64.
        self.load("#mode=f32&base=dec&n=0.1")
        self.assertEqual(self.boxes()[2], "3DCCCCCD")
        self.choose(mode="f64")
        self.assertEqual(self.boxes()[2], "3FB999999999999A")

    def test_bytes_swapped(self):
        want = model({"convert": [{"settings": {"base": "hex", "mode": "unsigned", "len": 32, "swap": True},
                                   "text": "78563412", "answers": ""}]})[0]["boxes"]
        self.assertEqual(want[0], "305419896")
        self.load("#base=hex&len=32&swap=1&n=78563412")
        self.assertEqual(self.boxes(), want)
        self.assertIn("Its bytes swapped, it reads as Hex 12345678.", self.message())
        self.assertTrue(self.el("swap").is_selected())
        # Only at whole bytes: the choice rests, and says why.
        for length, swappable in [("12", False), ("24", True), ("4095", False)]:
            self.set_length(length)
            self.assertEqual([self.el("swap").is_enabled(), self.el("swap-note").is_displayed()], [swappable, not swappable])
        self.set_length("32")
        self.el("swap").click()
        self.type_number("78563412")
        self.assertEqual(self.boxes()[0], str(0x78563412))
        self.wait_for_address("#base=hex&mode=unsigned&len=32&n=78563412")

    def test_copy_as_literal(self):
        self.load("#len=8&n=255")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        for kind, box, copied in [("underscore", 1, "0b1111_1111"), ("underscore", 3, "0xFF"), ("literal", 1, "0b11111111"),
                                  ("literal", 2, "0o377"), ("digits", 1, "11111111")]:
            with self.subTest(kind=kind, box=box):
                Select(self.el("copy-as")).select_by_value(kind)
                self.el(f"copy-{box}").click()
                WebDriverWait(self.d, 5).until(lambda d: self.message() == "Copied " + copied + ".")
                got = self.d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('ERR ' + e))")
                self.assertEqual(got, copied)

    # ---- The bits ------------------------------------------------------------------------------
    def grid(self):
        """Each bit shown, left to right: its number, name, state and tab stop."""
        return self.js("""return [...document.querySelectorAll('#bits .bit')].map((b) =>
            [Number(b.dataset.bit), b.getAttribute('aria-label'), b.getAttribute('aria-checked'), b.tabIndex, b.textContent])""")

    def test_bit_grid_flips_by_click_and_keyboard(self):
        # (address, number, by keys, bits flipped in turn, bits shown at first)
        cases = [("#len=8", "255", False, [7, 6, 5, 4, 3, 2, 1, 0], 8),
                 ("#base=hex&mode=ones&len=13", "1ABC", True, list(range(12, -1, -1)), 13),
                 ("#mode=twos&len=32", "-5", True, [31, 0, 16, 7, 8], 32),
                 ("#base=oct&mode=twos&len=64", "1234567", False, [63, 0, 33], 64),
                 ("#base=hex&len=32&swap=1", "78563412", False, [0, 31, 8], 32),
                 ("#base=bin&len=300", "101", False, [0, 255, 299, 150], 256)]

        def settings(fragment, **more):
            args = dict(p.split("=") for p in fragment[1:].split("&"))
            return {"base": args.get("base", "dec"), "mode": args.get("mode", "unsigned"), "len": int(args["len"]),
                    "swap": args.get("swap") == "1", **more}
        first = model({"convert": [{"settings": settings(f), "text": n, "answers": ""} for f, n, *_ in cases]})
        # The patterns in turn, each with one more bit flipped; the number
        # box's text is the model's reading of each as binary input (its
        # bytes swapped back with swap) in the base chosen, and the results
        # are the model's of that number.
        steps = []
        for (fragment, _, _, flips, _), w in zip(cases, first):
            p = w["pattern"]
            for bit in flips:
                at = len(p) - 1 - bit
                p = p[:at] + ("1" if p[at] == "0" else "0") + p[at + 1:]
                swapped = "".join(p[k:k + 8] for k in range(len(p) - 8, -1, -8))
                steps.append((fragment, p, swapped if settings(fragment)["swap"] else p))
        as_bin = model({"convert": [{"settings": settings(f, base="bin", swap=False), "text": t, "answers": ""}
                                    for f, _, t in steps]})
        own = [dict(zip(["dec", "oct", "hex"], w["boxes"]), bin=t)[settings(f)["base"]]
               for (f, _, t), w in zip(steps, as_bin)]
        reads = model({"convert": [{"settings": settings(f), "text": n, "answers": ""} for (f, _, _), n in zip(steps, own)]})
        self.assertEqual([w["pattern"] for w in reads], [p for _, p, _ in steps])
        self.assertEqual(own[0], "127")  # bit 7 of 255 flipped
        expected = iter(zip(own, reads, steps))
        for (fragment, number, keys, flips, shown), w in zip(cases, first):
            todo = [next(expected) for _ in flips]
            with self.subTest(fragment=fragment):
                self.load(fragment)
                self.el("bits-view").find_element(By.TAG_NAME, "summary").click()
                self.assertEqual(self.grid(), [])  # nothing converted yet
                self.type_number(number)
                bits = self.grid()
                self.assertEqual([b[0] for b in bits], list(range(shown - 1, -1, -1)))
                self.assertEqual("".join("1" if b[2] == "true" else "0" for b in bits), w["pattern"][-shown:])
                self.assertEqual([b[4] for b in bits], list(w["pattern"][-shown:]))
                self.assertEqual(bits[0][1], f"Bit {shown - 1}" + (", sign" if "mode=" in fragment else ""))
                self.assertEqual([b[3] for b in bits].count(0), 1)  # one tab stop
                if shown < settings(fragment)["len"]:
                    self.el("bits-all").click()
                    self.assertEqual(len(self.grid()), settings(fragment)["len"])
                at = self.grid()[0][0]  # the tab stop: the top bit
                for bit, (number_after, after, (_, pattern, _)) in zip(flips, todo):
                    if keys:
                        if self.js("return document.activeElement.classList.contains('bit')") is False:
                            self.d.find_element(By.CSS_SELECTOR, "#bits .bit[tabindex='0']").send_keys(Keys.HOME)
                            at = self.grid()[0][0]
                        move = [Keys.ARROW_LEFT] * (bit - at) if bit > at else [Keys.ARROW_RIGHT] * (at - bit)
                        self.d.switch_to.active_element.send_keys(*move, Keys.SPACE)
                        at = bit
                    else:
                        self.d.find_element(By.CSS_SELECTOR, f"#bits .bit[data-bit='{bit}']").click()
                    self.assertEqual([self.value("number"), self.boxes()], [number_after, after["boxes"]], bit)
                    self.assertEqual(self.js("return document.activeElement.dataset.bit"), str(bit))
                    self.assertEqual(next(b[2] for b in self.grid() if b[0] == bit), "true" if pattern[-1 - bit] == "1" else "false")

    def test_a_nan_payload_flipped_in_decimal_goes_in_as_its_pattern(self):
        # "NaN" reads as the default NaN: a payload bit needs the pattern itself.
        self.load("#mode=f16")
        self.el("bits-view").find_element(By.TAG_NAME, "summary").click()
        self.type_number("NaN")
        self.d.find_element(By.CSS_SELECTOR, "#bits .bit[data-bit='0']").click()
        self.assertEqual([self.value("base"), self.value("number"), self.boxes()[0]], ["hex", "7E01", "NaN"])
        self.assertIn("payload has no decimal form", self.message())

    # ---- Keyboard, screen readers, layout, colours -------------------------------------------
    def test_keyboard_only(self):
        self.load()
        body = self.d.find_element(By.TAG_NAME, "body")
        body.click()
        seen = []
        for _ in range(40):
            self.d.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(self.js("const e = document.activeElement; return e.id || e.dataset.len || e.dataset.box || e.tagName"))
        for control in ["number", "convert", "base", "mode", "copy-1", "copy-2", "copy-3", "4", "8", "16", "24", "32", "64",
                        "128", "256", "length", "set-length", "auto-detect", "refine", "remove-sign", "prefix", "lower", "refresh",
                        "reload", "refresh-reload", "side"]:
            self.assertIn(control, seen)
        self.assertLess(seen.index("number"), seen.index("convert"))
        # Type, Enter, answer with the keyboard: Tab moves inside the dialog, Enter presses.
        self.el("number").click()
        active = self.d.switch_to.active_element
        active.send_keys(Keys.CONTROL, "a")
        active.send_keys("-12a", Keys.ENTER)
        self.assertEqual(self.dialog()[0], "Error 0x04")
        self.assertEqual(self.js("return document.activeElement.id"), "ask-yes")
        self.d.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.js("return document.activeElement.id"), "ask-no")
        self.d.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.dialog()[0], "Error 0x02")
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.value("number"), "12")
        self.assertEqual(self.boxes()[0], "00000000000000000000000000001100")
        self.assertEqual(self.js("return document.activeElement.id"), "number")  # focus returns where it was

    def test_names_hold_the_visible_labels_and_results_are_spoken(self):
        # Each control's accessible name holds the text its user sees on it,
        # so that "click Dec" or "click Copy" by voice reaches it; in every
        # base, as the labels follow the base.
        shown = """
            const seen = (root, control) => {  // text on screen: not hidden, not a 1-pixel screen-reader text
              let s = '';
              const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
              for (let n; (n = walk.nextNode());) {
                const e = n.parentElement, r = e.getBoundingClientRect();
                if (!control.contains(e) || control === root)
                  if (e.checkVisibility() && r.width > 1 && r.height > 1) s += n.data;
              }
              return s.replace(/\\s+/g, ' ').trim();
            };
            return [...document.querySelectorAll('input, select, output, button, summary')].filter((c) => c.checkVisibility())
              .map((c) => [c, c.matches('input, select, output') ? [...c.labels].map((l) => seen(l, c)).join(' ') : seen(c, c)]);"""
        self.load()
        for base in ["dec", "hex"]:
            self.choose(base)
            controls = self.js(shown)
            self.assertGreater(len(controls), 25)
            wrong = [(c.get_attribute("id") or c.text, label, c.accessible_name) for c, label in controls
                     if not label or label not in c.accessible_name]
            self.assertEqual(wrong, [], base)
        self.assertEqual(self.el("number").accessible_name, "Hex number")
        self.assertEqual(self.el("message").get_attribute("aria-live"), "polite")
        self.type_number("FF")
        # A short summary, not the results once more.
        self.assertEqual(self.message(), "Converted FF as 32-bit unsigned.")
        # The float reading's value rows and their copy buttons too.
        self.load("#mode=bf16&n=1.5")
        controls = self.js(shown)
        names = {c.get_attribute("id"): (label, c.accessible_name) for c, label in controls}
        self.assertEqual([names[i] for i in ("shortest", "exact", "copy-exact")],
                         [("Value", "Value"), ("Exact", "Exact"), ("Copy", "Copy Exact")])
        self.assertEqual([(i, label, name) for i, (label, name) in names.items() if not label or label not in name], [])

    def overflow(self):
        """What reaches past the page's sides: the page itself, a control or a
        text, or a result box's own text (which would then scroll inside it)."""
        return self.js("""
            const w = document.documentElement.clientWidth, out = [];
            if (document.documentElement.scrollWidth > w) out.push('page ' + document.documentElement.scrollWidth);
            for (const e of document.querySelectorAll('input, select, output, button, label, h1, p, summary, td, dd')) {
              const r = e.getBoundingClientRect();
              if (r.width && (r.left < 0 || r.right > w + 0.5)) out.push(e.id || e.tagName);
            }
            for (const i of ['r1', 'r2', 'r3', 'shortest', 'exact']) {
              const e = document.getElementById(i);
              if (e.scrollWidth > e.clientWidth) out.push(i + ' cut');
            }
            return out;""")

    def test_4096_digits_wrap_on_a_phone_and_copy_plain(self):
        # 1024 hexadecimal Fs: 4096 binary digits, 1234 decimal and 1366
        # octal ones, with the side by side view and the valid ranges open.
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        try:
            for width, height in [(360, 740), (1280, 900)]:
                with self.subTest(width=width):
                    B.viewport(width, height)
                    self.load("#base=hex&mode=unsigned&len=4096&side=1&n=" + "F" * 1024)
                    self.el("ranges-view").find_element(By.TAG_NAME, "summary").click()
                    self.assertEqual(self.labels(), ["Hex", "Dec", "Bin", "Oct"])
                    self.assertEqual([len(b) for b in self.boxes()], [1234, 4096, 1366])
                    self.assertEqual([len(t) for t in self.texts("range-dec-max", "range-bin-max")], [1234, 4096])
                    # A short line, the number said by its length: a screen reader
                    # would spell out every digit.
                    self.assertEqual(self.message(), "Converted the number (1024 characters) as 4096-bit unsigned.")
                    self.assertEqual(self.overflow(), [])
                    # Groups of four, each whole inside the box, on many lines.
                    groups, inside, lines = self.js("""
                        const r = document.getElementById('r2'), box = r.getBoundingClientRect();
                        const g = [...r.children].map((e) => [e.textContent, e.getBoundingClientRect()]);
                        return [g.map(([t]) => t), g.every(([, b]) => b.left >= box.left && b.right <= box.right),
                                new Set(g.map(([, b]) => b.top)).size];""")
                    self.assertEqual(groups, ["1111"] * 1024)
                    self.assertTrue(inside)
                    self.assertGreater(lines, 10)
                    # Left-aligned, with its label and Copy at its top.
                    left, label, copy = self.js("""
                        const $ = (id) => document.getElementById(id), top = $('r2').getBoundingClientRect().top;
                        return [$('r2').firstChild.getBoundingClientRect().left - $('r2').getBoundingClientRect().left,
                                $('label-2').getBoundingClientRect().top - top, $('copy-2').getBoundingClientRect().top - top];""")
                    self.assertLess(left, 12)
                    if width > 512:
                        self.assertLess(abs(label), 20)
                        self.assertLess(abs(copy), 20)
                    self.el("copy-2").click()
                    WebDriverWait(self.d, 5).until(lambda d: self.message() == "Copied the Bin result (4096 characters).")
                    got = self.d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('ERR ' + e))")
                    self.assertEqual(got, "1" * 4096)
        finally:
            B.viewport(1280, 900, False)

    def test_phone_and_desktop_layout_in_light_and_dark(self):
        try:
            for width, height, dark in [(360, 740, False), (360, 740, True), (768, 1024, False), (1280, 900, True)]:
                with self.subTest(width=width, dark=dark):
                    B.viewport(width, height, dark)
                    self.load("#base=dec&mode=unsigned&len=64&side=1&n=18446744073709551615")
                    for view in ("ranges-view", "bits-view"):
                        self.el(view).find_element(By.TAG_NAME, "summary").click()
                    self.assertEqual(self.overflow(), [])
                    # The bits wrap by whole bytes, each byte's bits on one
                    # line (a phone's: each group of four's), and every
                    # button and bit on a phone is at least 44 px square.
                    rows = self.js("""return [...document.querySelectorAll('#bits .nib')].map((b) =>
                        new Set([...b.querySelectorAll('.bit')].map((e) => e.getBoundingClientRect().top)).size)""")
                    self.assertEqual(rows, [1] * 16)
                    per_byte = self.js("""return [...document.querySelectorAll('#bits .byte')].map((b) =>
                        new Set([...b.querySelectorAll('.bit')].map((e) => e.getBoundingClientRect().top)).size)""")
                    self.assertEqual(per_byte, [2 if width < 512 else 1] * 8)
                    small = self.js("""return [...document.querySelectorAll('button')].filter((b) => b.checkVisibility())
                        .map((b) => b.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length""")
                    self.assertEqual(small > 0, width >= 512)
                    # 64 binary digits: groups of four with a gap between
                    # neighbours, in two lines at most.
                    groups, gap, lines = self.js("""
                        const g = [...document.getElementById('r1').children].map((e) => e.getBoundingClientRect());
                        const gaps = [];
                        for (let k = 1; k < g.length; ++k) if (g[k].top === g[k - 1].top) gaps.push(g[k].left - g[k - 1].right);
                        return [[...document.getElementById('r1').children].map((e) => e.textContent),
                                Math.min(...gaps), new Set(g.map((r) => r.top)).size];""")
                    self.assertEqual(groups, ["1111"] * 16)
                    self.assertGreaterEqual(gap, 3)
                    self.assertLessEqual(lines, 2)
                    colours = self.js("""
                        const lum = (c) => { const v = c.match(/[0-9.]+/g).slice(0, 3).map(Number).map(x => x / 255)
                              .map(x => x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4));
                            return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
                        const s = getComputedStyle(document.body);
                        return [lum(s.backgroundColor), lum(s.color)];""")
                    bg, fg = colours
                    self.assertEqual(bg < 0.2, dark, colours)
                    contrast = (max(bg, fg) + 0.05) / (min(bg, fg) + 0.05)
                    self.assertGreater(contrast, 7, colours)
        finally:
            B.viewport(1280, 900, False)

    # ---- Float modes ------------------------------------------------------------------------------
    def float_view(self):
        """What the float reading shows: value row (None when hidden), exact
        value, rounding note, the fields' bits and names, the line under them."""
        return self.js("""
            const $ = (id) => document.getElementById(id);
            if (!$('float-view').checkVisibility()) return null;
            return {value: $('shortest').checkVisibility() ? $('shortest').value : null, exact: $('exact').dataset.full,
                    note: $('rounded').textContent,
                    fields: [...document.querySelectorAll('.field')].filter((f) => !f.hidden).map((f) => [
                      f.querySelector('.bits').textContent, f.querySelector('.name').textContent]),
                    facts: $('float-class').parentElement.textContent};""")

    def test_rounded_decimal_from_an_address(self):
        # bfloat16 holds 3.14159 as 3.140625, whose shortest text is 3.14.
        want = float_read([("bf16", "dec", "3.14159")])[0]
        self.assertEqual((want["pattern"], want["shortest"]), ("4049", "3.14"))
        self.load("#mode=bf16&base=dec&n=3.14159")
        self.assertEqual(self.status(), ["Dec", "bfloat16", "16"])
        self.assertEqual(self.boxes(), [format(int(want["pattern"], 16), "016b"), format(int(want["pattern"], 16), "06o"),
                                        "4049"])
        shown = self.float_view()
        self.assertEqual((shown["value"], shown["exact"]), ("3.14", want["exact"]))
        self.assertEqual(shown["note"], "Rounded to the nearest bfloat16 value.")
        self.assertTrue(self.el("shortest").is_displayed())
        self.assertIn("Converted 3.14159 as bfloat16. Value 3.14, rounded.", self.message())
        # A decimal number the format holds exactly says so.
        self.type_number("-2.5")
        self.assertEqual(self.float_view()["note"], "Held exactly in bfloat16.")
        self.wait_for_address("#base=dec&mode=bf16&n=-2.5")

    def test_pattern_fields_from_an_address(self):
        self.load("#mode=f32&base=hex&n=3DCCCCCD")
        self.assertEqual(self.status(), ["Hex", "binary32", "32"])
        want = float_read([("f32", "hex", "3DCCCCCD")])[0]
        self.assertEqual(self.boxes(), [want["shortest"], format(0x3DCCCCCD, "032b"), format(0x3DCCCCCD, "011o")])
        shown = self.float_view()
        self.assertEqual(shown["exact"], "0.100000001490116119384765625")
        self.assertEqual(shown["exact"], want["exact"])
        self.assertIsNone(shown["value"])  # the Dec result box shows the shortest text
        self.assertEqual(shown["note"], "")
        self.assertEqual(shown["fields"], [[want["sign"], "sign"], [format(0x3DCCCCCD, "032b")[1:9], "exponent"],
                                           [want["fraction"], "fraction"]])
        self.assertEqual(shown["facts"], "normal, exponent -4")
        self.assertEqual(shown["facts"], float_facts(want))
        # Three groups side by side in the order of the bits, each tinted
        # apart from its neighbours, each name under its bits.
        layout = self.js("""
            return [...document.querySelectorAll('.field')].filter((f) => !f.hidden).map((f) => {
              const b = f.getBoundingClientRect(), bits = f.querySelector('.bits').getBoundingClientRect(),
                    name = f.querySelector('.name').getBoundingClientRect();
              return [b.left, b.right, getComputedStyle(f).backgroundColor, name.top >= bits.bottom - 1];
            });""")
        self.assertTrue(all(a[1] <= b[0] for a, b in zip(layout, layout[1:])), layout)
        self.assertEqual(len({c for _, _, c, _ in layout}), 3, layout)
        self.assertTrue(all(under for *_, under in layout), layout)
        self.wait_for_address("#base=hex&mode=f32&n=3DCCCCCD")

    def test_length_controls_rest_in_a_float_mode(self):
        self.load("#len=12")
        for mode, length in FORMATS.items():
            with self.subTest(mode=mode):
                self.choose(mode=mode)
                self.assertEqual(self.status(), ["Dec", STATUS[mode], str(length)])
                self.assertEqual(self.texts("len-bin", "len-hex"), [str(length), str(-(-length // 4))])
                state = self.js("""
                    const $ = (id) => document.getElementById(id);
                    return [[...document.querySelectorAll('.std button')].filter((b) => !b.disabled).length,
                            [...document.querySelectorAll('.std button[aria-pressed=true]')].map((b) => b.dataset.len),
                            ['length', 'set-length', 'auto-detect'].map((i) => $(i).disabled), $('length').value,
                            $('number').maxLength];""")
                pressed = [str(length)] if length in (4, 8, 16, 24, 32, 64, 128, 256) else []
                self.assertEqual(state, [0, pressed, [True, True, True], str(length), 2 * 32767])
                self.assertIn("12 bit", self.el("length-fixed").text)
                self.wait_for_address(f"#base=dec&mode={mode}")
        self.choose(mode="twos")
        self.assertEqual(self.status(), ["Dec", "2s comp", "12"])
        self.assertEqual(self.value("length"), "12")
        self.assertFalse(self.el("length-fixed").is_displayed())
        self.assertTrue(all(b.is_enabled() for b in self.d.find_elements(By.CSS_SELECTOR, ".std button")))
        self.assertTrue(self.el("auto-detect").is_enabled())

    def test_no_question_for_a_decimal_number_in_a_float_mode(self):
        limits = float_reference(["ranges f32"])[0]
        self.load("#mode=f32")
        for typed, error, said in [("1.5x", "0x02", "a decimal number is"), ("1e39", "0x03", limits[0]),
                                   ("+", "0x01", "empty"), ("-1.5.2", "0x02", "or inf, infinity or nan")]:
            with self.subTest(typed=typed):
                self.type_number(typed)
                self.assertFalse(self.dialog_open())
                self.assertTrue(self.message().startswith(f"Error {error}:"), self.message())
                self.assertIn(said, self.message())
                self.assertEqual(self.boxes(), ["--"] * 3)
                self.assertIsNone(self.float_view())
                self.assertFalse(self.el("wider").is_displayed())  # no way up to a wider word
                self.assertEqual(self.value("number"), typed)
        self.assertFalse(self.el("refine").is_enabled())
        self.assertFalse(self.el("remove-sign").is_enabled())
        # A pattern's sign is offered its removal, as in unsigned mode.
        self.choose("hex")
        self.assertTrue(self.el("remove-sign").is_enabled())
        self.type_number("-3F800000")
        self.assertEqual(self.dialog()[0], "Error 0x04")
        self.answer("yes")
        want = float_read([("f32", "hex", "3F800000")])[0]
        self.assertEqual(self.boxes()[0], want["shortest"])
        self.assertEqual(self.value("number"), "3F800000")
        # A pattern wider than the format: 0x03, and no wider word offered.
        self.type_number("1" + "0" * 8)
        self.assertTrue(self.message().startswith("Error 0x03:"), self.message())
        self.assertFalse(self.el("wider").is_displayed())

    def test_float_readings_side_by_side(self):
        # At 16 bits both 16-bit formats, at 128 binary128, at 8 the three
        # 8-bit ones, beside the integer modes; at 12 none.
        for length, text, formats in [(16, "-1.5", ["f16", "bf16"]), (16, "65519", ["f16", "bf16"]),
                                      (128, "1e-4950", ["f128"]), (8, "1.5", ["e5m2", "e4m3", "e8m0"]), (12, "1.5", [])]:
            with self.subTest(length=length, text=text):
                self.load(f"#len={length}&side=1&n={text}")
                if self.dialog_open():
                    self.answer("no")
                cards = self.js("""
                    return [...document.querySelectorAll('.mode-card')].filter((c) => c.checkVisibility()).map((c) => [
                      c.querySelector('h3').textContent, [...c.querySelectorAll('dt')].map((e) => e.textContent),
                      [...c.querySelectorAll('dd')].map((e) => e.textContent)]);""")
                titles = dict(self.js("return [...document.querySelectorAll('#mode option')].map((o) => [o.value, o.text])"))
                self.assertEqual([c[0] for c in cards], ["Unsigned", "1s complement", "2s complement"] +
                                 [titles[f] for f in formats])
                for card, w in zip(cards[3:], float_read([(f, "dec", text) for f in formats])):
                    if w["error"]:
                        self.assertEqual(card[2][-1].split(":")[0], f"Error 0x0{w['error']}")
                        continue
                    v = int(w["pattern"], 16)
                    self.assertEqual(card[1:], [["Bin", "Oct", "Hex", "Value", "Exact"],
                                                [format(v, f"0{length}b"), format(v, f"0{-(-length // 3)}o"), w["pattern"],
                                                 w["shortest"], w["exact"]]])

    def test_bytes_read_every_way_and_copied_as_c(self):
        # Bytes as people paste them: the little-endian unsigned and float
        # readings against JavaScript's DataView, Copy as C in both orders,
        # a binary64's %a against Python's float.hex; then refused lines.
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        forms = [("00 00 80 3f", "0000803f"), ("0xCD, 0xCC, 0xCC, 0xBD", "cdccccbd"), ("{0x01,0x00,0x00,0x80};", "01000080"),
                 ('"\\x00\\x00\\xc0\\x7f"', "0000c07f"), ("00000000: 9a99 9999 9999 b93f  ........", "9a9999999999b93f"),
                 ("00000000  00 00 00 00 00 00 f0 ff  |........|", "000000000000f0ff"), ("01:00:00:00:00:00:00:00", "0100000000000000"),
                 ("182d4454fb2109c0", "182d4454fb2109c0"), ("48 69 ff", "4869ff")]
        model = """const [data] = arguments, v = new DataView(new Uint8Array(data).buffer);
            if (data.length === 8) return String(v.getFloat64(0, true));
            const x = v.getFloat32(0, true);  // the shortest text that reads back as that binary32
            for (let p = 1; isFinite(x) && x !== 0; ++p) {
              if (Math.fround(Number(x.toPrecision(p))) === x) return String(Number(x.toPrecision(p)));
            }
            return String(x);"""
        self.load("#bytes=1")
        for typed, hexed in forms:
            with self.subTest(typed=typed):
                data = bytes.fromhex(hexed)
                self.type_number(typed)
                got = dict(self.js("return [...document.querySelectorAll('#bytes-little dd')]"
                                   ".map((e) => [e.dataset.mode, e.textContent])"))
                self.assertEqual(got["unsigned"], str(int.from_bytes(data, "little")))
                if len(data) in (4, 8):
                    self.assertEqual(got["f32" if len(data) == 4 else "f64"], self.js(model, list(data)))
                for order, shown in (("big", data), ("little", data[::-1])):
                    Select(self.el("c-order")).select_by_value(order)
                    self.el("copy-c").click()
                    want = "{" + ", ".join(f"0x{b:02X}" for b in shown) + "}"
                    WebDriverWait(self.d, 5).until(lambda d: self.message() == f"Copied {want}.")
        self.assertIn("UTF-8\nHi\\xFF (1 invalid sequence)", self.el("bytes-texts").text)
        self.wait_for_address("#base=dec&mode=unsigned&len=32&bytes=1&n=48%2069%20ff")
        for typed, said in [("00 0xZZ", "0xZZ at column 4 is not a byte: two hexadecimal digits."), ("{}", "No bytes: "),
                            ("00" * 513, "More than 512 bytes: the 513th is at column 1025.")]:
            self.type_number(typed)
            self.assertTrue(self.message().startswith(said), self.message())
            self.assertFalse(self.el("bytes-view").is_displayed())
        # The binary64 forms' %a, read as their little-endian pattern.
        self.el("bytes").click()
        self.choose("hex", "f64")
        for _, hexed in forms:
            data = bytes.fromhex(hexed)
            if len(data) == 8:
                self.type_number(data[::-1].hex())
                self.assertEqual(self.el("hex-float").text, re.sub(r"\.?0*p", "p", struct.unpack("<d", data)[0].hex()))

    def test_binary128_extreme_on_a_phone(self):
        # The least subnormal binary128 value: 16494 characters, every digit
        # on screen without a sideways scroll, and copied plain.
        limits = float_reference(["ranges f128"])[0]
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        try:
            B.viewport(360, 740)
            self.load("#mode=f128&base=hex&n=1")
            self.el("ranges-view").find_element(By.TAG_NAME, "summary").click()
            shown = self.float_view()
            self.assertEqual(shown["exact"], limits[5])
            # Folded to its first and last digits until asked for all.
            self.assertEqual(self.value("exact"), limits[5][:120] + " \u2026 " + limits[5][-80:])
            self.assertEqual(self.el("exact-all").text, f"Show all {len(limits[5])} characters")
            self.el("exact-all").click()
            self.assertEqual(self.value("exact"), limits[5])
            self.el("exact-all").click()
            self.assertEqual(len(self.value("exact")), 203)
            self.assertEqual(self.boxes()[0], limits[4])
            self.assertEqual(self.texts("float-range-max", "float-range-min-subnormal-exact"), [limits[0], limits[5]])
            self.assertEqual(self.overflow(), [])
            self.assertEqual(self.js("""return [...document.querySelectorAll('.field')].filter((f) => {
                const r = f.getBoundingClientRect(); return r.left < 0 || r.right > document.documentElement.clientWidth;
              }).length"""), 0)
            self.el("copy-exact").click()
            WebDriverWait(self.d, 5).until(
                lambda d: self.message() == f"Copied the exact value ({len(limits[5])} characters).")
            got = self.d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('ERR ' + e))")
            self.assertEqual(got, limits[5])
        finally:
            B.viewport(1280, 900, False)

    # ---- Accessibility: axe-core in the page's main states ---------------------------------------
    def test_no_accessibility_violations(self):
        axe = os.environ.get("QNS_AXE", "")
        if not os.path.isfile(axe):
            self.fail(f"axe-core's axe.min.js not found at {axe!r}: run tools/setup.sh, which installs it from npm "
                      "(axe-core@4.14.1), or set QNS_AXE")
        source = pathlib.Path(axe).read_text(encoding="utf-8")

        def check(state):
            if not self.js("return !!window.axe"):
                self.js(source)
            found = self.d.execute_async_script("""const done = arguments[0];
                axe.run(document).then((r) => done(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))])),
                                       (e) => done([['axe failed', String(e)]]));""")
            self.assertEqual(found, [], state)
        self.load("#len=8&n=255")
        check("a result")
        self.type_number("12x", enter=False)
        check("an error as typed")
        self.el("number").send_keys(Keys.ENTER)
        self.answer("no")
        check("an error after Enter")
        self.load("#mode=twos&len=16&side=1&n=-5")
        self.el("bits-view").find_element(By.TAG_NAME, "summary").click()
        check("the bits and the modes side by side")
        self.load("#mode=f32&base=hex&n=C0490FDB")
        self.el("bits-view").find_element(By.TAG_NAME, "summary").click()
        check("a float mode with its bits")
        self.load("#bytes=1&n=00%2000%2080%203f")
        check("bytes read every way")

    # ---- The page's security policy -------------------------------------------------------------
    def test_policy_allows_the_page_own_parts_only(self):
        # The policy lists the hash of each inline script and style and
        # nothing else inline; the page runs under it without one complaint,
        # the question and the side by side view's error row included.
        B.console()  # what earlier pages said
        self.load("#len=8&side=1&n=12x")
        self.answer("no")
        self.assertEqual(len(self.d.find_elements(By.CSS_SELECTOR, ".mode-card dd.error")), 6)  # E5M2, E4M3 and E8M0 too
        policy = self.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
        parts = self.js("return ['script', 'style'].map((t) => [...document.querySelectorAll(t)].map((e) => e.textContent))")
        sha = ["'sha256-" + base64.b64encode(hashlib.sha256(p.encode()).digest()).decode() + "'" for p in parts[0] + parts[1]]
        self.assertEqual(sorted(directives["script-src"]), sorted(sha[:len(parts[0])] + ["'wasm-unsafe-eval'"]))
        self.assertEqual(directives["style-src"], sha[len(parts[0]):])
        self.assertNotIn("unsafe-inline", policy)
        inline = self.js("""return [...document.querySelectorAll('*')].flatMap((e) => [...e.attributes]
            .filter((a) => a.name === 'style' || a.name.startsWith('on')).map((a) => e.tagName + ' ' + a.name))""")
        self.assertEqual(inline, [])
        self.assertEqual([e["message"] for e in B.console() if e["level"] in ("SEVERE", "WARNING")], [])

    # ---- No network, from file:// --------------------------------------------------------------
    def test_no_request_beyond_the_file_itself(self):
        self.load("#base=hex&n=FF")
        url = browser.page_url(PAGE)
        self.type_number("0x1F")
        self.el("side").click()
        made = B.requests()
        # The page's own document is the only request, and it came from disk.
        self.assertTrue(self.js("return location.protocol") == "file:")
        self.assertEqual([u for u in made if not u.startswith("chrome://") and not u.startswith("data:image/gif")], [url])
        self.assertEqual([e for e in B.console() if e["level"] in ("SEVERE", "WARNING")], [])

    # ---- Differential run against the integer model ---------------------------------------------
    def test_seeded_cases_against_the_model(self):
        # Each case goes through the page's own controls and handlers: the
        # settings chosen, the number submitted, every question answered by
        # its button. A script does the clicking, so that the few hundred
        # cases take seconds; the keyboard and the controls themselves are
        # tested above.
        cases = model({"cases": {"seed": 4242, "count": 500}})
        self.load()
        run = """
            const [batch, done] = arguments;
            const $ = (id) => document.getElementById(id);
            const tick = () => new Promise((r) => setTimeout(r, 0));
            (async () => {
              const out = [];
              for (const c of batch) {
                const s = c.settings;
                for (const [id, v] of [['base', s.base], ['mode', s.mode]])
                  if ($(id).value !== v) { $(id).value = v; $(id).dispatchEvent(new Event('change')); }
                $('length').value = String(s.len);
                $('length-form').requestSubmit();
                // (Swap rests at a length of no whole bytes, and is ignored there.)
                for (const [id, on] of [['prefix', s.prefix], ['lower', s.lower], ['swap', s.swap], ['wrap', !!s.wrap]])
                  if ($(id).checked !== on && !$(id).disabled) $(id).click();
                $('number').value = c.text;
                $('number-form').requestSubmit();
                const errors = [], answers = c.answers.split('');
                await tick();
                while ($('ask').open && errors.length < 20) {
                  errors.push(parseInt($('ask-title').textContent.slice(-2), 16));
                  $('ask-' + { Y: 'yes', N: 'no', C: 'cancel' }[answers.shift() || 'N']).click();
                  await tick();
                }
                out.push({ errors, message: $('message').textContent, boxes: ['r1', 'r2', 'r3'].map((i) => $(i).value),
                           number: $('number').value, status: [0, 1, 2, 3].map((i) => $('label-' + i).textContent),
                           base: $('base').value,
                           wider: $('wider').hidden ? 0 : Number($('wider').dataset.len) });
              }
              done(out);
            })();"""
        mismatches = []
        for first in range(0, len(cases), 50):
            batch = cases[first:first + 50]
            for n, (c, got) in enumerate(zip(batch, self.d.execute_async_script(run, batch)), first):
                # The errors shown: one question each for 0x02 and 0x04, and
                # the last error, when it is 0x01 or 0x03, on the page itself.
                errors = got["errors"]
                if "Error 0x0" in got["message"]:
                    final = int(got["message"].split("Error 0x0")[-1][0])
                    if final in (1, 3, 5) or not errors:  # no question: 0x02 and 0x04 of an expression
                        errors = errors + [final]
                # "<any>": the model leaves that result to the program.
                boxes = [w if w == "<any>" else g for g, w in zip(got["boxes"], c["want"]["boxes"])]
                seen = {"errors": errors, "boxes": boxes, "number": got["number"], "labels": got["status"],
                        "wider": got["wider"], "base": got["base"]}
                # The number box keeps what was typed unless a Yes corrected
                # it; the base list keeps the base chosen, the labels follow
                # the base a prefix chose.
                first = c["want"]["errors"][:1]
                corrected = first in ([2], [4]) and c["answers"][0] == "Y"
                # (An expression's 0x03 offers the bits of its number in error.)
                want = {"errors": c["want"]["errors"], "boxes": c["want"]["boxes"],
                        "number": c["want"]["number"] if corrected else c["text"], "labels": c["labels"],
                        "wider": got["wider"] if is_expression(c["text"]) else c["want"]["wider"],
                        "base": c["settings"]["base"]}
                if seen != want:
                    mismatches.append((n, c["settings"], c["text"], c["answers"], seen, want))
        self.assertEqual(mismatches[:5], [], f"{len(mismatches)} of {len(cases)} cases differ")

    def test_seeded_float_cases_against_the_reference(self):
        # The float reference's seeded cases of each format through the
        # page's controls: what the result boxes, the value, the fields and
        # the message show. The module's test runs thousands more.
        cases = []
        for mode, block in zip(FORMATS, float_reference([f"cases {m} 99 40" for m in FORMATS])):
            for base, hexed in block:
                text = bytes.fromhex(hexed).decode("latin1") if hexed != "-" else ""
                # An input box drops line breaks; the module's test has them.
                # (A prefix's base and separators the module's test reads; here the base chosen, as the reference.)
                if not any(c in text for c in "\0\r\n") and not re.match(r"[-+]?0[xXbBoO]", text) and \
                        not re.search(r"\w['_]\w", text):
                    cases.append((mode, base, text))
        want = float_read(cases)
        self.load()
        run = """
            const [batch, done] = arguments, out = [];
            const $ = (id) => document.getElementById(id);
            const tick = () => new Promise((r) => setTimeout(r, 0));
            (async () => {
              for (const [mode, base, text] of batch) {
                for (const [id, v] of [['base', base], ['mode', mode]])
                  if ($(id).value !== v) { $(id).value = v; $(id).dispatchEvent(new Event('change')); }
                $('number').value = text;
                $('number-form').requestSubmit();
                const asked = $('ask').open;
                if (asked) {
                  $('ask-no').click();
                  await tick();  // the Convert goes on after the answer
                }
                const view = $('float-view').hidden ? null : [$('shortest-row').hidden ? null : $('shortest').value,
                  $('exact').dataset.full, [...document.querySelectorAll('.field .bits')].map((e) => e.textContent).join(''),
                  $('float-class').parentElement.textContent];
                out.push([asked, ['r1', 'r2', 'r3'].map((i) => $(i).value), $('message').textContent, view]);
              }
              done(out);
            })();"""
        got = self.d.execute_async_script(run, cases)
        wrong = []
        for (mode, base, text), w, (asked, boxes, message, view) in zip(cases, want, got):
            bits = FORMATS[mode]
            if w["error"]:
                seen = (asked, boxes, message[:11], view)
                expect = (base != "dec" and w["error"] in (2, 4), ["--"] * 3, f"Error 0x0{w['error']}:", None)
            else:
                v = int(w["pattern"], 16)
                shown = {"dec": w["shortest"], "bin": format(v, f"0{bits}b"), "oct": format(v, f"0{-(-bits // 3)}o"),
                         "hex": w["pattern"]}
                seen = (asked, boxes, view)
                expect = (False, [shown[b] for b in ("dec", "bin", "oct", "hex") if b != base],
                          [w["shortest"] if base == "dec" else None, w["exact"], format(v, f"0{bits}b"), float_facts(w)])
            if seen != expect:
                wrong.append((mode, base, text[:40], seen, expect))
        self.assertGreater(len(cases), 150)
        self.assertEqual(wrong[:3], [], f"{len(wrong)} of {len(cases)} cases differ")


if __name__ == "__main__":
    PAGE = sys.argv.pop(1)
    unittest.main(verbosity=2)
