#!/usr/bin/env python3
"""End-to-end tests of qns, the command-line converter: the built program is run
as a user runs it (natively, or qns.exe under Wine) and what it prints and
returns is judged.

  run_cli_tests.py --qns PATH [--emulator WINE] --reference PATH --float-reference PATH --version V

--reference names tests/cli/cli_reference (run through the same emulator): it
gives, for seeded random numbers, the controller's conversion value and what
the integer model of the tests expects. --float-reference names
tests/float_reference, a native program (MPFR and Boost) whatever qns is
built for: the seeded cases of the float modes and the facts of each.
"""
import argparse
import json
import math
import os
import random
import re
import resource
import signal
import struct
import subprocess
import traceback
import sys
import tempfile
import threading

BASES = ["dec", "bin", "oct", "hex"]
LABELS = ["Dec", "Bin", "Oct", "Hex"]
MODES = ["unsigned", "ones", "twos"]
# The float modes: their length, the name the text format gives them, its
# title, and the characters their number box reads (the longest exact value).
FLOAT_MODES = {"f16": (16, "binary16", "IEEE 754 binary16", 27), "bf16": (16, "bfloat16", "bfloat16", 136),
               "f32": (32, "binary32", "IEEE 754 binary32", 152), "f64": (64, "binary64", "IEEE 754 binary64", 1077),
               "f128": (128, "binary128", "IEEE 754 binary128", 16497),
               "tf32": (19, "TensorFloat-32", "TensorFloat-32", 139),
               "f80": (80, "x87 extended", "x87 80-bit extended", 16448),
               "e5m2": (8, "E5M2", "FP8 E5M2", 19), "e4m3": (8, "E4M3", "FP8 E4M3", 12),
               "e3m2": (6, "E3M2", "FP6 E3M2", 7), "e2m3": (6, "E2M3", "FP6 E2M3", 6),
               "e2m1": (4, "E2M1", "FP4 E2M1", 4), "e8m0": (8, "E8M0", "E8M0 scale", 129)}
# The float modes that --all-modes shows beside the integer modes at a length.
FLOAT_AT = {}
for _m, _f in FLOAT_MODES.items():
    FLOAT_AT.setdefault(_f[0], []).append(_m)
STATUS = dict({"unsigned": "unsigned", "ones": "1s comp", "twos": "2s comp"},
              **{m: f[1] for m, f in FLOAT_MODES.items()})
TITLE = dict({"unsigned": "unsigned", "ones": "1s complement", "twos": "2s complement"},
             **{m: f[2] for m, f in FLOAT_MODES.items()})
# Which base each result box shows, by input base (the window's layout).
BOXES = {"dec": ("bin", "oct", "hex"), "bin": ("dec", "oct", "hex"),
         "hex": ("dec", "bin", "oct"), "oct": ("dec", "bin", "hex")}

# The reference's flags: how a number is written (see cli_reference.cpp).
SEPARATORS, PREFIXES, SWAP, WRAP = 1, 2, 4, 8

failures = []
checks = 0
# The last start of a program: a failure says what it wrote on standard
# error, where Wine's own words go too (a start that Wine could not make
# says nothing else).
last_start = None


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        if last_start:
            cmd, rc, err = last_start
            what += "\n    (last start: %s, exit status %s, standard error %s)" % (
                " ".join(os.path.basename(c) if i < len(PREFIX) + 1 else c[:40] for i, c in enumerate(cmd)), rc,
                repr(err[-2000:]) if err else "empty")
        failures.append(what)


def started(cmd, rc, err):
    global last_start
    last_start = (cmd, rc, err)
    return rc


def run(args, stdin=b"", exe=None):
    """Runs qns; its exit status, standard output and standard error. The
    outputs go to files, not pipes: a wineserver that Wine starts inherits
    the pipes, and their end would come only when it exits, seconds later."""
    cmd = PREFIX + [exe or QNS] + args
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        p = subprocess.run(cmd, input=stdin, stdout=out, stderr=err, timeout=300)
        out.seek(0)
        err.seek(0)
        e = err.read()
        return started(cmd, p.returncode, e), out.read(), e


def json_lines(out):
    return [json.loads(l) for l in out.decode("utf-8").splitlines()]


def describe(args, stdin):
    return "qns %s < %r" % (" ".join(a if len(a) < 40 else a[:40] + "..." for a in args), stdin[:60])


# ---- The window program's worked examples ---------------------------------------------
# (options, number, {base: text} expected, or an error number)
EXAMPLES = [
    # Numbers as programmers write them: without -b a prefix names the base,
    # separators between digits go; with -b only hexadecimal's 0x is read.
    ([], "0x1F", {"dec": "31", "base": "hex"}),
    ([], "0b101", {"dec": "5", "base": "bin"}),
    ([], "0o17", {"dec": "15", "base": "oct"}),
    ([], "017", {"hex": "00000011", "base": "dec"}),
    ([], "1_000_000", {"bin": "00000000000011110100001001000000"}),
    ([], "1'000'000", {"hex": "000F4240"}),
    ([], "0B1010_0101", {"hex": "000000A5", "base": "bin"}),
    ([], "_1", 2), ([], "1_", 2), ([], "1__0", 2), ([], "0x_1", 2), ([], "-0x1F", 4), ([], "+0b1", 4),
    (["--fix"], "-0x1F", {"dec": "31", "base": "hex"}),
    (["--fix"], "0b1021", {"dec": "5", "bin": "0" * 29 + "101", "base": "bin"}),
    (["-b", "hex"], "0xFFFF_FFFF", {"dec": "4294967295"}),
    (["-b", "hex"], "0b101", {"dec": "45313", "base": "hex"}),
    (["-b", "dec"], "0x1F", 2),
    (["-b", "bin"], "0b101", 2),
    (["-b", "hex", "-l", "32", "--swap-bytes"], "78563412", {"dec": "305419896", "hex": "12345678"}),
    (["-m", "twos", "-l", "16", "--swap-bytes"], "-2", {"dec": "-257", "hex": "FEFF"}),
    (["-m", "f32", "-b", "hex", "--swap-bytes"], "0000803F", {"dec": "1", "hex": "3F800000"}),
    (["--prefix", "-l", "8"], "255", {"bin": "0b11111111", "oct": "0o377", "hex": "0xFF"}),
    (["--prefix", "--group=_", "-l", "16"], "255", {"bin": "0b0000_0000_1111_1111", "hex": "0x00FF", "oct": "0o000377"}),
    (["--group='", "-l", "16", "-b", "hex"], "0x00FF", {"bin": "0000'0000'1111'1111", "hex": "00FF"}),
    (["--group", "-l", "16"], "255", {"bin": "0000000011111111"}),  # a plain --group: text only
    # One pattern at the length: a decimal number within the mode's range,
    # any other the pattern, zeros above it; --wrap keeps the low bits.
    # (the differential run below checks the rule against the model at every length)
    (["-l", "8"], "300", 3), (["-l", "8", "-m", "twos"], "-129", 3),
    (["-l", "8", "--wrap"], "300", {"dec": "44", "bin": "00101100", "oct": "054", "hex": "2C", "wrapped": True}),
    (["-m", "ones", "-l", "8"], "-5", {"bin": "11111010", "oct": "372", "hex": "FA"}),
    (["-m", "twos", "-l", "8"], "-5", {"bin": "11111011", "oct": "373", "hex": "FB"}),
    (["-m", "twos"], "-2147483648", {"bin": "1" + "0" * 31, "oct": "20000000000", "hex": "80000000"}),
    (["-m", "twos", "-b", "bin"], "1" + "0" * 31, {"dec": "-2147483648", "oct": "20000000000", "hex": "80000000"}),
    (["-m", "ones", "-b", "bin"], "1" + "0" * 31, {"dec": "-2147483647"}),
    (["-b", "bin", "-l", "8"], "11111111", {"dec": "255", "oct": "377", "hex": "FF"}),
    (["-b", "bin", "-l", "8", "-m", "ones"], "11111111", {"dec": "-0"}),
    (["-b", "bin", "-l", "8", "-m", "twos"], "11111111", {"dec": "-1"}),
    (["-b", "hex", "-l", "8", "-m", "twos"], "0xff", {"dec": "-1", "bin": "11111111", "oct": "377"}),
    (["-b", "oct", "-l", "8"], "377", {"dec": "255", "bin": "11111111", "hex": "FF"}),
    ([], "4294967295", {"bin": "1" * 32, "oct": "37777777777", "hex": "FFFFFFFF"}),
    (["--0x"], "255", {"hex": "0x000000FF"}),
    (["--lower"], "255", {"hex": "000000ff"}),
    (["--0x", "--lower"], "255", {"hex": "0x000000ff"}),
    (["--0x", "--lower", "-l", "16"], "48879", {"hex": "0xbeef"}),
    (["--0x", "--lower", "-l", "8", "-b", "hex"], "0xFF", {"dec": "255", "bin": "11111111", "oct": "377"}),
    (["--0x", "-b", "bin"], "1010", {"hex": "0x0000000A"}),
    (["-b", "bin", "-l", "8", "-m", "twos"], "101", {"dec": "5", "oct": "005", "hex": "05"}),
    (["-b", "bin"], "0" + "1" * 32, {"dec": "4294967295"}),
    (["-b", "hex"], "0x1f", {"dec": "31"}),
    ([], "0" * 47 + "7", {"hex": "00000007"}),
    ([], "+5", {"hex": "00000005"}),
    ([], "", 1), ([], "+", 1), ([], "-", 1), (["-b", "hex"], "0x", 1), (["-b", "hex"], "0X", 1),
    ([], "4294967296", 3), (["-m", "ones"], "-2147483648", 3), (["-m", "twos"], "2147483648", 3),
    (["-m", "twos"], "+2147483648", 3), ([], "1" + "0" * 32, 3),
    ([], "12a", 2), ([], " 12 ", {"dec": "12"}), ([], "-12a", 4), ([], "-5", 4), (["-m", "ones"], "-12a", 2),
    (["-b", "bin"], "1" * 33, 3), (["-b", "bin"], "-101", 4),
    (["-b", "hex"], "100000000", 3), (["-b", "hex"], "0xg", 2), (["-b", "hex"], "-0x1F", 4),
    (["-b", "oct"], "40000000000", 3), (["-b", "oct"], "37777777777", {"dec": "4294967295"}),
    (["-b", "oct"], "8", 2),
    # --fix: the corrections a Yes applies, then the conversion.
    (["--fix"], "-5x", {"dec": "5", "hex": "00000005"}),
    (["--fix"], "-+5", {"dec": "4294967291", "hex": "FFFFFFFB"}),  # an expression: --fix leaves it
    (["--fix", "-b", "bin"], "-101", {"bin": "0" * 29 + "101", "dec": "5"}),
    (["--fix", "-m", "ones"], "-12a", {"dec": "-12"}),
    (["--fix"], "12,345", {"dec": "12345"}),
    (["--fix", "-b", "hex"], "0x1G2", {"hex": "00000012", "dec": "18"}),
    (["--fix", "-b", "hex"], "0xZ", 1),
    (["--fix", "-b", "oct"], "1289", {"oct": "00000000012", "dec": "10"}),
    # --auto-length: the length from the digits, as Auto-detect finds it.
    (["-a", "-b", "bin"], "1011", {"dec": "11", "len": 4}),
    (["-a", "-b", "bin"], "-101", 4),
    (["-a", "-b", "oct"], "777", {"bin": "111111111", "len": 9}),
    (["-a", "-b", "oct"], "17777777777", {"len": 32}),
    (["-a", "-b", "oct"], "177777777777", {"len": 36}),
    (["-a", "-b", "oct"], "1777777777777777777777", {"len": 64, "dec": str(2 ** 64 - 1)}),
    (["-a", "-b", "oct"], "17777777777777777777777", {"len": 69, "dec": str(2 ** 67 - 1)}),
    (["-a", "-b", "oct"], "3" + "7" * 42, {"len": 128, "dec": str(2 ** 128 - 1)}),
    (["-a", "-b", "oct"], "1" + "7" * 1365, {"len": 4096, "hex": "F" * 1024}),
    (["-a", "-b", "oct"], "1" + "7" * 1366, 3),
    (["-a", "-b", "hex"], "FF", {"bin": "11111111", "len": 8}),
    (["-a", "-b", "hex", "-m", "twos"], "0xFF", {"dec": "-1", "len": 8}),
    (["-a", "-b", "hex"], "123456789", {"len": 36}),
    (["-a", "-b", "hex"], "0x" + "F" * 16, {"len": 64}),
    (["-a", "-b", "hex"], "0x", 1),
    (["-a", "-b", "bin"], "", 1),
    (["-a", "-b", "bin"], "1" * 40, {"len": 40}),
    (["-a", "-b", "bin"], "1" * 65, {"len": 65, "hex": "1" + "F" * 16}),
    (["-a", "-b", "bin"], "1" * 4096, {"len": 4096, "dec": str(2 ** 4096 - 1)}),
    (["-a", "-b", "bin"], "1" * 4097, 3),
    (["-a", "-b", "hex"], "0x" + "F" * 1024, {"len": 4096}),
    (["-a", "-b", "hex"], "F" * 1025, 3),
    # 64 bits: worked examples of the wider range (the edges of every word: edges() below).
    (["-m", "twos", "-l", "64"], "-1", {"bin": "1" * 64, "oct": "1777777777777777777777", "hex": "F" * 16}),
    (["-l", "33"], "4294967296", {"bin": "1" + "0" * 32, "hex": "100000000"}),
    # Above 64 bits: the range of the length's word.
    (["-m", "twos", "-l", "128"], "-1", {"bin": "1" * 128, "oct": "3" + "7" * 42, "hex": "F" * 32}),
    (["-l", "128"], str(2 ** 128 - 1), {"bin": "1" * 128, "hex": "F" * 32}),
    (["-l", "128"], str(2 ** 128), 3),
    (["-m", "twos", "-l", "4096"], "-1", {"bin": "1" * 4096, "oct": "1" + "7" * 1365, "hex": "F" * 1024}),
    (["-m", "twos", "-l", "4096"], "-" + str(2 ** 4095),
     {"bin": "1" + "0" * 4095, "oct": "1" + "0" * 1365, "hex": "8" + "0" * 1023}),
    (["-l", "4096", "-b", "hex", "--lower"], "0x" + "0" * 14 + "F" * 1024, {"dec": str(2 ** 4096 - 1)}),
    (["-l", "100", "-m", "ones", "-b", "bin"], "1" * 100, {"dec": "-0", "hex": "F" * 25}),
]


def expect_examples():
    groups = {}
    for opts, number, want in EXAMPLES:
        groups.setdefault(tuple(opts), []).append((number, want))
    for i, (opts, cases) in enumerate(groups.items()):
        opts = list(opts)
        stdin = b"".join(n.encode() + b"\n" for n, _ in cases)
        what = describe(opts, stdin)
        rc, out, err = run(opts + ["--format=json"], stdin)
        rows = json_lines(out)
        check(len(rows) == len(cases), "%s: %d json lines for %d numbers" % (what, len(rows), len(cases)))
        first_error = 0
        for (number, want), row in zip(cases, rows):
            base = (want["base"] if isinstance(want, dict) and "base" in want
                    else opts[opts.index("-b") + 1] if "-b" in opts else "dec")
            check(row["input"] == number and (row["base"] == base or (isinstance(want, int) and "-b" not in opts)),
                  "%s: %r echoed as %r" % (what, number, row))
            if isinstance(want, int):
                first_error = first_error or want
                check(not row["converted"] and row["error"] == "0x%02d" % want,
                      "%s: %r gives %r, want error 0x%02d" % (what, number, row, want))
                continue
            check(row["converted"], "%s: %r not converted: %r" % (what, number, row))
            for k, v in want.items():
                got = row.get("length" if k == "len" else k)
                check(got == v, "%s: %r: %s is %r, want %r" % (what, number, k, got, v))
        check(rc == first_error, "%s: exit status %d, want %d" % (what, rc, first_error))
        if i % 3 == 0 or "-a" in opts:  # every start of qns.exe under Wine counts
            same_formats(opts, stdin, rows, rc)


def same_formats(opts, stdin, rows, json_rc):
    """tsv and text show what json shows, with the same exit status."""
    what = describe(opts, stdin)
    rc, out, err = run(opts + ["--format=tsv"], stdin)
    lines = out.decode().splitlines()
    check(rc == json_rc and len(lines) == len(rows), "%s: tsv has %d lines, status %d" % (what, len(lines), rc))
    for line, row in zip(lines, rows):
        cols = line.split("\t")
        if row["converted"]:
            # Every column, the input base's too, is written from the one
            # pattern of the length.
            want = [row["input"], row["dec"], row["bin"], row["oct"], row["hex"]]
            n = row["length"]
            digits = [len(re.sub("^0[box]|[_']", "", row[b])) for b in ("bin", "oct", "hex")]
            check(row["mode"] not in MODES or digits == [n, (n + 2) // 3, (n + 3) // 4],
                  "%s: columns of another shape than %d bits: %r" % (what, n, row))
        else:
            want = [row["input"], "error", row["error"]]
        check(cols == want, "%s: tsv %r, json %r" % (what, cols, row))
    rc, out, err = run(opts, stdin)
    blocks = [b for b in out.decode().split("\n\n") if b]
    converted = [r for r in rows if r["converted"]]
    check(rc == json_rc and len(blocks) == len(converted), "%s: %d text blocks, status %d" % (what, len(blocks), rc))
    for block, row in zip(blocks, converted):
        want = [("Dec  ", row["dec"]), ("Bin  ", row["bin"]), ("Oct  ", row["oct"]), ("Hex  ", row["hex"])]
        if "-a" in opts:
            want.insert(0, ("Len  ", str(row["length"])))
        block = without_given(block.strip("\n"), row, what)
        if row.get("wrapped"):  # a note under the values
            block, _, note = block.rpartition("\n")
            check(note == "     wrapped: the number's low %d bits" % row["length"], "%s: wrap note %r" % (what, note))
        got = [(head, "".join(parts)) for head, parts in text_rows(block, 5, what, "--group" in opts)]
        check(got == want, "%s: text block %r for %r" % (what, block[:200], row))
    errors = [r for r in rows if not r["converted"]]
    err_lines = err.decode("utf-8", "replace").splitlines()
    for r in errors:
        check(any(("error " + r["error"]) in l for l in err_lines), "%s: no message for %r" % (what, r))


def given_line(row, raw=None):
    """The line that heads a text block: the number as given (raw, its
    bytes, when known), when its base's line shows it otherwise; else None."""
    if row["input"].strip(" \t") == row[row["base"]]:
        return None
    pieces = [display(raw[i:i + 1]) for i in range(len(raw))] if raw is not None else list(row["input"])
    if sum(map(len, pieces)) <= 80:
        return "".join(pieces)
    line = ""
    for p in pieces:  # cut between characters where "..." still fits 80 columns
        if len(line) + len(p) > 77:
            break
        line += p
    return line + "..."


def without_given(text, row, what):
    """A text block without its first line, the number as given, which heads
    the block when its base's line shows it otherwise; checked."""
    given = given_line(row)
    if given is None:
        return text
    head, _, rest = text.partition("\n")
    check(head == given, "%s: the number as given above the values: %r, want %r" % (what, head[:100], given[:100]))
    return rest


def text_rows(block, column, what, laid_out=True):
    """The rows of a text block as (head, [parts]): the head is the line up to
    the value's column, the parts the value's first line and its continuation
    lines (those whose head is blank). Laid out (--group, --all-modes),
    every line keeps to 80 columns; a single plain result keeps each value on
    one line. Every part starts at the column."""
    rows = []
    for line in block.split("\n"):
        head, value = line[:column], line[column:]
        if laid_out:
            check(len(line) <= 80, "%s: a text line of %d columns: %r" % (what, len(line), line[:100]))
        else:
            check(head.strip() != "", "%s: a plain value broken over lines: %r" % (what, line[:100]))
        check(value[:1] not in ("", " "), "%s: %r is not a value at column %d" % (what, line[:100], column))
        if head.strip() == "" and rows:
            rows[-1][1].append(value)
        else:
            rows.append((head, [value]))
    return rows


def ungrouped(parts, what):
    """A value written in groups of four from the right (a 0x prefix on the
    first), its line breaks between groups: the plain digits."""
    groups = " ".join(parts).split(" ")
    first = groups[0][2:] if groups[0][:2].lower() == "0x" else groups[0]
    check(1 <= len(first) <= 4 and all(len(g) == 4 for g in groups[1:]), "%s: groups %r" % (what, groups[:20]))
    return "".join(groups)


# ---- Options that are not about one number ---------------------------------------------
def l_oct(n): return (n + 2) // 3
def l_hex(n): return (n + 3) // 4


WORDS = [32, 64, 128, 256, 512, 1024, 2048, 4096]


def word_of(n): return next(w for w in WORDS if w >= n)


def ranges_text(out, n):
    """--ranges in the text format as [title, min, max] rows, and whether each
    row's first line is "min to max" (rather than min alone, "to" max on the
    next line). A value goes on under its column on the lines after it."""
    what = "--ranges -l %d text" % n
    lines = out.decode().split("\n")
    check(lines[0] == "Valid ranges at %d bits" % n and lines[-1] == "", "%s: %r" % (what, lines[:2]))
    rows, in_columns, at = [], [], None  # at: the field a continuation line goes on, and its column
    for line in lines[1:-1]:
        check(len(line) <= 80, "%s: %d columns: %r" % (what, len(line), line))
        indent = len(line) - len(line.lstrip(" "))
        if indent == 0:
            title, rest = line[:21].rstrip(), line[21:]
            lo, to, hi = rest.partition(" to ")
            rows.append([title, lo.lstrip(), hi])
            in_columns.append(bool(to))
            at = (2, len(line) - len(hi)) if to else (1, 21)
        elif line[:21] == " " * 18 + "to " and at == (1, 21):
            rows[-1][2] = line[21:]
            at = (2, 21)
        else:
            check(at is not None and indent == at[1], "%s: %r not under its column" % (what, line))
            if at is not None:
                rows[-1][at[0]] += line[indent:]
    return rows, in_columns


def expect_ranges(lengths):
    titles = ["Decimal (unsigned)", "Decimal (1s comp)", "Decimal (2s comp)", "Binary (all)", "Octal (all)",
              "Hexadecimal (all)"]
    for n in lengths:
        rc, out, err = run(["--ranges", "-l", str(n), "--format=tsv"])
        p = 1 << (n - 1)
        plus = "+" if n == word_of(n) else ""  # the window's own 32-bit text, and its counterpart at every word
        want = [["dec", "unsigned", "0", str((1 << n) - 1)],
                ["dec", "ones", str(1 - p) if p > 1 else "0", plus + str(p - 1)],
                ["dec", "twos", str(-p), plus + str(p - 1)],
                ["bin", "all", "0", "1" * n],
                ["oct", "all", "0", format((1 << n) - 1, "o").zfill(l_oct(n))],
                ["hex", "all", "0", format((1 << n) - 1, "X").zfill(l_hex(n))]]
        got = [l.split("\t") for l in out.decode().splitlines()]
        check(rc == 0 and got == want and err == b"", "--ranges -l %d: %r, want %r" % (n, got, want))
        rc, out, err = run(["--ranges", "-l", str(n), "--format=json"])
        objs = json_lines(out)
        check([[o["base"], o["mode"], o["min"], o["max"]] for o in objs] == want
              and all(o["length"] == n for o in objs), "--ranges -l %d json: %r" % (n, objs))
        rc, out, err = run(["--ranges", "-l", str(n)])
        rows, in_columns = ranges_text(out, n)
        check(rows == [[t, w[2], w[3]] for t, w in zip(titles, want)], "--ranges -l %d text: %r" % (n, rows))
        if n <= 64:
            # The range window's layout: min right-aligned in 11 columns (20
            # above 32 bits), a long maximum wrapped under its column.
            width = 11 if n <= 32 else 20
            first = [l for l in out.decode().splitlines()[1:] if not l.startswith(" ")]
            check(all(l[21 + width:21 + width + 4] == " to " for l in first), "--ranges -l %d columns: %r" % (n, first))
        else:
            check(len(set(in_columns)) == 1, "--ranges -l %d: one layout for all rows: %r" % (n, in_columns))


def modes_at(opts):
    """The modes that --all-modes shows at the length of the options."""
    return MODES + FLOAT_AT.get(int(opts[opts.index("-l") + 1]) if "-l" in opts else 32, [])


def note_lines(row, head, column):
    """A float reading's notes in the text format, as json tells its facts:
    the exact value when the shortest text is not all of it (wrapped at 80
    columns under itself), whether decimal input was rounded, a NaN's kind and
    payload; a line each from the column, head in front of the first."""
    notes = []
    underflow = row.get("underflow")
    if row["exact"] != row["dec"]:
        room = 80 - column - len("exactly ")
        e = row["exact"]
        notes.append("exactly " + e[:room])
        notes += [" " * len("exactly ") + e[i:i + room] for i in range(room, len(e), room)]
    if underflow:  # the least subnormal or normal value as the reference writes it
        r = FLOAT_REF.ranges(row["mode"])
        notes.append("below the least subnormal, %s: rounded to 0" % r[4] if underflow == "zero" else
                     "below the least normal value, %s: rounded to a subnormal value" % r[2])
    elif row["rounded"]:
        notes.append("rounded to the nearest %s value" % STATUS[row["mode"]])
    if row["class"] == "nan" and "payload" in row:
        notes.append("%s NaN, payload %s" % (row["nan"], row["payload"]))
    if "hex_float" in row:
        notes.append("%a " + row["hex_float"])
    if row["class"] in ("pseudo-denormal", "unnormal", "pseudo-infinity", "pseudo-nan"):
        notes.append(row["class"] + ": refused by the 80387 and later")
    if "significand" in row:
        if row["class"] == "zero":
            notes.append("zero: exponent field %d" % row["exponent_field"])
        else:
            notes += ["%s * 2^%d" % (row["significand"], row["scale"]),
                      "exponent %d (field %d)" % (row["exponent"], row["exponent_field"])]
        def neighbour(name, key):
            if key not in row:
                return name + " none"
            gap = row.get("ulp_" + key[5:])
            return "%s %s (%s)" % (name, row[key], gap) if gap else "%s %s" % (name, row[key])
        notes += [neighbour("next up", "next_up"), neighbour("next down", "next_down")]
    return [(head if i == 0 else "").ljust(column) + n for i, n in enumerate(notes)]


def float_block(row, raw):
    """The text block of a number (raw, its bytes) converted in a float mode,
    from its json row."""
    given = given_line(row, raw)
    return (given + "\n" if given is not None else "") + \
        "".join("%s  %s\n" % (label, row[b]) for label, b in zip(LABELS, BASES)) + \
        "".join(l + "\n" for l in note_lines(row, "", 5))


def check_all_modes_text(text, modes, rows, what, group=False):
    """--all-modes in the text format against each mode's json row: the modes
    side by side while they fit, else under each base a line per mode; then
    the float readings' notes, each headed by its mode."""
    if [r["mode"] for r in rows] != modes:
        return check(False, "%s: json rows of modes %r, want %r" % (what, [r["mode"] for r in rows], modes))
    first = next((r for r in rows if r["converted"]), rows[0])
    lines = without_given(text.rstrip("\n"), first, what).split("\n")
    name_width = max(len(STATUS[m]) for m in modes)
    column = 5 + name_width + 2
    # The table ends with the Hex rows: side by side one line, stacked a row
    # a mode (each with the lines its value goes on in).
    end = next((i for i, l in enumerate(lines) if l.startswith("Hex")), len(lines))
    heads = 0
    while end < len(lines) and (heads < len(modes) or not lines[end][:column].strip()) and \
            (lines[0].startswith("Dec") or heads == 0):
        heads += 1 if lines[end][:column].strip() else 0
        end += 1
    table = lines[:end]
    # The notes, a group a reading headed by its mode: a float reading's facts,
    # and why a reading shows "--" beside readings that converted.
    groups = []
    for l in lines[len(table):]:
        if l[:column].strip() or not groups:
            groups.append([l])
        else:
            groups[-1].append(l)
    want = []
    for m, r in zip(modes, rows):
        head = ("     " + STATUS[m]).ljust(column)
        if r["converted"] and m in FLOAT_MODES and note_lines(r, head, column):
            want.append(note_lines(r, head, column))
        elif not r["converted"]:  # words broken over lines under the first
            want.append([head + "not converted: error %s, %s" % (r["error"], r["message"])])
    got = [g if len(w) > 1 or g[0][:column] != w[0][:column] or any(l[:column].strip() for l in g[1:])
           else [g[0][:column] + " ".join(l[column:] for l in g)] for g, w in zip(groups, want)]
    check(len(groups) == len(want) and got == want, "%s: notes %r, want %r" % (what, groups, want))
    check(all(len(l) <= 80 for l in lines), "%s: lines over 80 columns" % what)
    def value(r, base): return r[base] if r["converted"] else "--"
    if table[0].startswith("Dec"):  # stacked
        got = text_rows("\n".join(table), column, what)
        heads = [(label if k == 0 else "").ljust(5) + STATUS[m].ljust(name_width + 2)
                 for label in LABELS for k, m in enumerate(modes)]
        check([h for h, _ in got] == heads, "%s: %r" % (what, [h for h, _ in got]))
        for i, (head, parts) in enumerate(got[:len(heads)]):
            base, r = BASES[i // len(modes)], rows[i % len(modes)]
            grouped = group and base in ("bin", "hex") and r["converted"]
            got_value = ungrouped(parts, what) if grouped else "".join(parts)
            check(got_value == value(r, base), "%s: %r %r, want %r" % (what, head, parts[:2], value(r, base)))
    else:  # side by side
        check(table[0].split() == [w for m in modes for w in TITLE[m].split()], "%s: text head %r" % (what, table[0]))
        check(len(table) == 5, "%s: %d lines side by side" % (what, len(table)))
        for label, line in zip(LABELS, table[1:]):
            want = [label] + [value(r, label.lower()) for r in rows]
            check(line.split() == want, "%s: %r, want %r" % (what, line, want))


def expect_all_modes():
    # Each mode's reading is what that mode alone gives; at 16, 32, 64 and
    # 128 bits the float modes of the length follow the integer modes.
    for opts, numbers in [(["-l", "8"], ["-5", "255", "200", "12a"]),
                          (["-b", "hex", "-l", "8"], ["FF", "7F", "0x80"]),
                          (["-b", "bin", "--fix"], ["-1000", "10x1"]),
                          (["-b", "hex", "-l", "16"], ["3C00", "7C01", "0x8000", "12345", "FE01"]),
                          # 53 characters: too long for the integer modes' box and binary16's, not bfloat16's.
                          (["-l", "16"], ["0.1", "65519", "65520", "1e39", "-5", "nan", "-0", "12a", "0." + "0" * 50 + "1"]),
                          (["-b", "oct", "-l", "64", "--fix"], ["1777777777777777777777", "-7x", "37777777777"]),
                          (["-l", "128", "--0x", "--lower"], ["1.5", "-inf", "255"])]:
        modes = modes_at(opts)
        stdin = "".join(n + "\n" for n in numbers).encode()
        what = describe(opts + ["--all-modes"], stdin)
        rc, out, err = run(opts + ["--all-modes", "--format=json"], stdin)
        rows = json_lines(out)
        check(len(rows) == len(modes) * len(numbers), "%s: %d json rows" % (what, len(rows)))
        alone = {}
        for mode in modes:
            alone[mode] = json_lines(run(opts + ["-m", mode, "--format=json"], stdin)[1])
        first = 0
        for i, mode in enumerate(modes * len(numbers)):
            single = alone[mode][i // len(modes)]
            check(i < len(rows) and rows[i] == single,
                  "%s: %s %s: %r, alone %r" % (what, numbers[i // len(modes)], mode, rows[i:i + 1], single))
        # A number's error is the exit status only when no reading converts it.
        for j in range(len(numbers)):
            readings = [alone[m][j] for m in modes]
            if not any(r["converted"] for r in readings):
                first = first or int(readings[0]["error"], 16)
        check(rc == first, "%s: status %d, want %d" % (what, rc, first))
        rc, out, err = run(opts + ["--all-modes", "--format=tsv"], stdin)
        cols = [l.split("\t") for l in out.decode().splitlines()]
        check([c[1] for c in cols] == modes * len(numbers), "%s: tsv mode column: %r" % (what, cols))
        for c, row in zip(cols, rows):
            want = [row["input"], row["mode"]] + (tsv_results(row) if row["converted"] else ["error", row["error"]])
            check(c == want, "%s: tsv %r, json %r" % (what, c, row))
        rc, out, err = run(opts + ["--all-modes", "--"] + numbers[:1])
        check_all_modes_text(out.decode(), modes, rows[:len(modes)], what + " text")


def tsv_results(row):
    """The tsv columns of a converted json row after the number (and mode)."""
    texts = [row[b] for b in BASES]
    return texts + [row["exact"], "rounded" if row["rounded"] else "exact", row["hex_float"]] if "exact" in row else texts


def word_lines(parts, what):
    """A binary or hexadecimal value broken over lines: every line after the
    first holds the same count of digits, whole 32-digit words."""
    sizes = {len(p.replace(" ", "")) for p in parts[1:]}
    check(len(sizes) <= 1 and all(n % 32 == 0 for n in sizes), "%s: lines of %r digits" % (what, sizes))


def expect_text_layout():
    """Long values in the text format: 80 columns, continuation lines under
    their column, binary and hexadecimal in whole words a line, --group's
    groups of four; what json shows, one mode or three."""
    cases = [(["-m", "twos", "-l", str(n)], "-1") for n in (64, 65, 128, 129, 4096)]
    cases += [(["-b", "hex", "-l", "4096", "--0x"], "0x8" + "0" * 1022 + "1"), (["-l", "1000"], str(3 ** 600)),
              (["-l", "32"], "2147483647")]  # 105 columns side by side
    for opts, number in cases:
        for extra in ([], ["--group"]):
            o = opts + extra
            what = "qns %s -- %s" % (" ".join(o), number[:20])
            row = json_lines(run(o + ["--format=json", "--", number])[1])[0]
            rc, out, err = run(o + ["--", number])
            got = text_rows(without_given(out.decode().rstrip("\n"), row, what), 5, what, "--group" in o)
            check([h for h, _ in got] == ["Dec  ", "Bin  ", "Oct  ", "Hex  "], "%s: %r" % (what, got[:4]))
            for (head, parts), base in zip(got, BASES):
                grouped = "--group" in o and base in ("bin", "hex")
                check((ungrouped(parts, what) if grouped else "".join(parts)) == row[base],
                      "%s: %s %r, json %r" % (what, base, parts[:3], row[base][:40]))
                if base in ("bin", "hex"):
                    word_lines(parts, what)
            every = [a for a in o if a not in ("-m", "twos")] + ["--all-modes"]
            rows = json_lines(run(every + ["--format=json", "--", number])[1])
            rc, out, err = run(every + ["--", number])
            # Too wide side by side: under each base a line per mode.
            check(out.startswith(b"Dec  unsigned") or out.split(b"\n")[1].startswith(b"Dec  unsigned"),
                  "%s --all-modes: %r" % (what, out[:100]))
            check_all_modes_text(out.decode(), modes_at(every), rows, what + " --all-modes", "--group" in every)


def expect_plain_options(version):
    rc, out, err = run(["--help"])
    check(rc == 0 and out.startswith(b"Usage: qns [OPTION]... [NUMBER]...") and err == b"", "--help: %d %r" % (rc, out[:60]))
    check(all(len(l) <= 80 for l in out.splitlines()), "--help has lines over 80 columns: %r" %
          [l for l in out.splitlines() if len(l) > 80])
    for opt in [b"--base", b"--mode", b"--length", b"--auto-length", b"--0x", b"--lower", b"--fix",
                b"--all-modes", b"--ranges", b"--format", b"--version", b"--prefix", b"--group[=SEP]", b"--swap-bytes"]:
        check(opt in out, "--help does not mention %r" % opt)
    rc2, out2, _ = run(["-h", "12a"])
    check(rc2 == 0 and out2 == out, "-h with a NUMBER: %d" % rc2)
    rc, out, err = run(["--version"])
    check(rc == 0 and out == ("qns (Quorvel Numeral Studio) %s\n" % version).encode(), "--version: %r" % out)
    # GNU conventions: values attached or separate, unique abbreviations,
    # options after NUMBERs, the last of a repeated option counts.
    ref = run(["-b", "hex", "-m", "twos", "-l", "8", "--format=tsv", "FF"])
    for args in (["-bhex", "-mtwos", "-l8", "--format", "tsv", "FF"],
                 ["--base=hex", "--mode=twos", "--length=8", "--form=tsv", "FF"],
                 ["--ba", "hex", "--mo", "twos", "--len", "8", "--format=tsv", "FF"],
                 ["FF", "-b", "hex", "-m", "twos", "-l", "8", "--format=tsv"],
                 ["-b", "oct", "-b", "hex", "-m", "ones", "-m", "twos", "-l", "9", "-l", "8", "--format=tsv", "FF"]):
        got = run(args)
        check(got == ref, "qns %s gives %r, want %r" % (" ".join(args), got, ref))
    check(ref[1] == b"FF\t-1\t11111111\t377\tFF\n", "qns -b hex -m twos -l 8 FF: %r" % (ref[1],))
    # With -b, a prefix of another base is not read: the message says how it would be.
    for args, hint in ((["-b", "dec", "0x1F"], True), (["-b", "bin", "0b101"], True), (["-b", "hex", "0x1G"], False)):
        rc, out, err = run(args)
        check(rc == 2 and (b"without -b its prefix names its base" in err) == hint, "qns %s: %d %r" % (" ".join(args), rc, err))
    # Results as literals, in the text a person sees.
    for args, want in ((["--prefix", "-l", "8", "255"], "Dec  255\nBin  0b11111111\nOct  0o377\nHex  0xFF\n"),
                       (["--prefix", "--group=_", "-l", "16", "0b1"],
                        "0b1\nDec  1\nBin  0b0000_0000_0000_0001\nOct  0o000001\nHex  0x0001\n"),
                       (["--group=_", "-l", "12", "-b", "hex", "ABC"], "Dec  2748\nBin  1010_1011_1100\nOct  5274\nHex  ABC\n")):
        got = run(args)
        check(got == (0, want.encode(), b""), "qns %s: %r, want %r" % (" ".join(args), got, want))


# ---- Bad options and bad numbers: message, status, nothing on standard output -----------
BAD = [
    # (arguments, standard input, status, what standard error says)
    (["--swap-bytes", "-l", "12", "1"], b"", 64, r"^qns: --swap-bytes needs a length that is a multiple of 8, not 12$"),
    (["--swap-bytes", "-a", "-b", "hex", "1"], b"", 64, r"^qns: --swap-bytes needs a length of whole bytes"),
    (["--group=x", "1"], b"", 64, r"^qns: unknown separator 'x' for --group"),
    (["--prefix=1", "1"], b"", 64, r"^qns: option --prefix takes no value$"),
    (["-x", "5"], b"", 64, r"^qns: unknown option '-x'$"),
    (["--bogus"], b"", 64, r"^qns: unknown option '--bogus'$"),
    (["--l", "8", "5"], b"", 64, r"^qns: option '--l' is ambiguous$"),
    (["-l"], b"", 64, r"^qns: option --length \(-l\) needs a value$"),
    (["--format"], b"", 64, r"^qns: option --format needs a value$"),
    (["--base"], b"", 64, r"needs a value"),
    (["-l", "0", "5"], b"", 64, r"^qns: length '0' is not a number of bits from 1 to 4096$"),
    (["-l", "4097", "5"], b"", 64, r"^qns: length '4097' is not a number of bits from 1 to 4096$"),
    (["-l", "04097", "5"], b"", 64, r"length '04097'"),
    (["--length=-1", "5"], b"", 64, r"length '-1'"),
    (["-l", "8x", "5"], b"", 64, r"length '8x'"),
    (["-l", "", "5"], b"", 64, r"length ''"),
    (["-l", "99999999999999999999", "5"], b"", 64, r"length '9+'"),
    (["-b", "ten", "5"], b"", 64, r"unknown base 'ten' \(use dec, bin, oct or hex\)"),
    (["-b", "Hex", "5"], b"", 64, r"unknown base 'Hex'"),
    (["-m", "signed", "5"], b"", 64, r"unknown mode 'signed' \(use unsigned, ones, twos, f16, bf16, f32, f64, f128, tf32, f80, e5m"),
    # A float mode has its format's length, found by no --auto-length.
    (["-l", "32", "-m", "f16", "1"], b"", 64, r"^qns: -m f16 \(binary16\) has 16 bits, not 32: give -l 16 or no length$"),
    (["-m", "f128", "--length=64", "1"], b"", 64, r"-m f128 \(binary128\) has 128 bits, not 64"),
    (["-a", "-b", "hex", "-m", "f32", "1"], b"", 64, r"^qns: --auto-length does not apply to a float mode: binary32 has "
     r"32 bits$"),
    (["-m", "f64", "--all-modes", "1"], b"", 64, r"either --mode or --all-modes"),
    (["-m", "F32", "1"], b"", 64, r"unknown mode 'F32'"),
    (["--format=xml", "5"], b"", 64, r"unknown format 'xml' \(use text, tsv, json or c\)"),
    (["-a", "101"], b"", 64, r"--auto-length needs -b bin, oct or hex"),
    (["-a", "-b", "dec", "-b", "bin", "-b", "dec", "101"], b"", 64, r"--auto-length needs"),
    (["-a", "-b", "bin", "-l", "8", "101"], b"", 64, r"either --length or --auto-length"),
    (["--all-modes", "-m", "twos", "5"], b"", 64, r"either --mode or --all-modes"),
    (["--fix=yes", "5"], b"", 64, r"^qns: option --fix takes no value$"),
    (["--help=1"], b"", 64, r"option --help \(-h\) takes no value"),
    (["-m", "twos", "-5"], b"", 64, r"unknown option '-5' \(put a negative NUMBER after --\)"),
    (["-b", "x" * 5000, "5"], b"", 64, r"unknown base 'x{20,63}' \(use"),
    (["-b", "\x01\t"], b"", 64, r"unknown base '\\x01\\t'"),
    # Numbers that are not converted: the error number of the first.
    ([""], b"", 1, r"^qns: : error 0x01: "),
    (["12a"], b"", 2, r"^qns: 12a: error 0x02: \"a\" \(column 3\) is not a decimal digit; for a hexadecimal number "
     r"use -b hex or 0x$"),
    (["12x4"], b"", 2, r"^qns: 12x4: error 0x02: \"x\" \(column 3\) is not a decimal digit; remove such characters, "
     r"or let --fix refine the input$"),
    (["-b", "bin", " 1_0_2"], b"", 2, r"\"_\" \(column 5\) is not a binary digit"),
    (["1.5"], b"", 2, r"\".\" \(column 2\) is not a decimal digit; for a point or an exponent use a float mode"),
    (["-m", "f32", "0x1.8"], b"", 2, r"; a hexadecimal float needs its binary exponent \(0x1\.8p3\), and no -b$"),
    (["4294967296"], b"", 3, r"^qns: 4294967296: error 0x03: "),
    (["--", "-5"], b"", 4, r"^qns: -5: error 0x04: .*--fix"),
    (["12a", "4294967296"], b"", 2, r"error 0x02"),
    (["", "12a"], b"", 1, r"error 0x01"),
    # Longer than qns reads: the characters; with -a, the longest length's box.
    # (On standard input: Windows takes no longer command line.)
    ([], b"1" * 32768, 3, r"^qns: line 1: 1{80}\.\.\.: error 0x03: the number has 32768 characters, more than the "
     r"32767 that qns reads; give at most 32767 characters$"),
    (["-a", "-b", "bin", "1" * 4113], b"", 3, r"the number has 4113 characters, more than the 4112 .*; give at most 4112 "
     r"characters$"),
    (["-b", "hex", "-a", "1" * 1025], b"", 3, r"error 0x03: --auto-length counts 4100 bits, more than 4096"),
    # Out of range at the length: above or below, the bound, the bits that hold it.
    (["-l", "8", "-m", "twos", "--", "-129"], b"", 3, r"^qns: -129: error 0x03: -129 is below -128, the least 8-bit 2s "
     r"complement value; it needs 9 bits \(-l 9\)$"),
    (["-b", "hex", "-l", "8", "1" + "0" * 32], b"", 3, r"1" + "0" * 32 + r" is above FF, the largest 8-bit pattern; "
     r"it needs 129 bits \(-l 129\)$"),
    (["-l", "4096", str(2 ** 4096)], b"", 3, r"error 0x03: the number is above the largest 4096-bit unsigned value; "
     r"it needs more than 4096 bits$"),
    # Float modes: the largest finite value named; no correction of decimal
    # input; a pattern's sign and width; the box as long as the longest exact value.
    (["-m", "f16", "65520"], b"", 3, r"^qns: 65520: error 0x03: the number is too big for binary16: its largest "
     r"finite value is 65504; give a smaller number, inf for infinity, or a wider format such as -m f32$"),
    (["-m", "f128", "--", "-1e5000"], b"", 3, r"binary128: its largest finite value is "
     r"1\.189731495357231765085759326628007e\+4932; give a smaller number, inf for infinity$"),
    (["-m", "f32", "--fix", "1x"], b"", 2, r"^qns: 1x: error 0x02: a decimal number is .*; write it so \(--fix "
     r"corrects no decimal input in a float mode\)$"),
    (["-m", "f32", "-b", "hex", "--", "-1"], b"", 4, r"^qns: -1: error 0x04: the pattern is signed: .*; let --fix "
     r"remove the sign; a pattern's sign is its top bit$"),
    (["-m", "bf16", "-b", "bin", "1" * 17], b"", 3, r"error 0x03: the pattern has more than the 16 bits of bfloat16; "
     r"give at most 16 significant bits, the top one the sign$"),
    (["-m", "f64", "-b", "oct", ""], b"", 1, r"^qns: : error 0x01: "),
    (["-m", "f16", "+"], b"", 1, r"^qns: \+: error 0x01: "),
    ([], b"1G\n", 2, r"^qns: line 1: 1G: error 0x02"),
    (["-b", "hex"], b"1G\n", 2, r"^qns: line 1: 1G: error 0x02"),
    ([], b"\n\n7x\n", 1, r"^qns: line 1: : error 0x01"),
    ([], b"12\xc3\xa9\n\n", 2, r"^qns: line 1: 12\\xC3\\xA9: error 0x02"),
    ([], b"1\x002\n", 2, r"^qns: line 1: 1\\02: error 0x02"),
    ([], b"1\r2\n", 2, r"^qns: line 1: 1\\r2: error 0x02"),
    ([], b"\t\\\n", 2, r"^qns: line 1: \\t\\\\: error 0x02"),
]


def expect_bad():
    for args, stdin, status, message in BAD:
        rc, out, err = run(args, stdin)
        what = describe(args, stdin)
        lines = err.decode("utf-8", "replace").splitlines()
        check(rc == status, "%s: status %d, want %d" % (what, rc, status))
        check(out == b"", "%s: standard output %r, want nothing" % (what, out[:80]))
        check(len(lines) >= 1 and re.search(message, lines[0]), "%s: message %r, want /%s/" % (what, lines, message))
        if status == 64:
            check(lines[1:] == ["Try 'qns --help' for more information."],
                  "%s: standard error %r, want the message and where to look" % (what, lines))
        else:
            check("Try 'qns --help'" not in err.decode("utf-8", "replace"), "%s: %r points to --help" % (what, lines))


# ---- Failed reads and writes: one line, status 74, what was written stays ----------------
FSIZE = 100000  # bytes a file may grow to in the "file size limit" row
# Line 5000 is not a number, but its message never comes: the run ends at the
# failed write, long before it (and in the same 64 KB of input).
BATCH = b"".join(b"%d\n" % i if i != 5000 else b"5x\n" for i in range(1, 100001))
# (what, arguments, where it fails, (status, standard error) natively, under Wine;
# None where Wine cannot show it)
IO_FAILURES = [
    ("batch >/dev/full", ["--format=tsv"], "full",
     (74, "qns: write error: No space left on device"), (74, "qns: write error: No space left on device")),
    ("--help >/dev/full", ["--help"], "full",
     (74, "qns: write error: No space left on device"), (74, "qns: write error: No space left on device")),
    ("standard output closed", ["255"], "closed",
     (74, "qns: write error: Bad file descriptor"), (74, "qns: write error: Bad file descriptor")),
    # Wine's C runtime has no EISDIR.
    ("standard input a directory", [], "directory",
     (74, "qns: error reading standard input: Is a directory"),
     (74, "qns: error reading standard input: Invalid argument")),
    # Wine: a wineserver started under the limit would inherit it.
    ("a file size limit", ["--format=tsv"], "fsize", (74, "qns: write error: File too large"), None),
    # Natively SIGPIPE ends qns, under Wine the status so far: quietly both.
    ("a pipe closed early", ["--format=tsv"], "pipe", (-signal.SIGPIPE, ""), (0, "")),
]


def limit_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # EFBIG, not a signal
    resource.setrlimit(resource.RLIMIT_FSIZE, (FSIZE, FSIZE))


def run_failing(args, where):
    """Runs qns on BATCH with its output or input failing as `where` says: its
    exit status, what stayed on standard output (a file or a pipe; nothing for
    /dev/full and a closed one) and standard error."""
    cmd = PREFIX + [QNS] + args
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        if where == "pipe":
            # Endless input: qns must stop by itself once its reader has gone.
            p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err)
            def feed():
                try:
                    while True:
                        p.stdin.write(BATCH[:BATCH.index(b"5x")])  # whether its message comes is a race
                except OSError:
                    pass
            threading.Thread(target=feed, daemon=True).start()
            kept = p.stdout.readline()
            p.stdout.close()
            try:
                rc = p.wait(120)
            except subprocess.TimeoutExpired:
                p.kill()
                rc = "still running after its reader left"
        else:
            # Input from a file, not a pipe: a wineserver may hold the pipe
            # open, and qns 255 reads none of it.
            with tempfile.TemporaryFile() as batch, open("/dev/full", "wb") as full:
                batch.write(BATCH)
                batch.seek(0)
                directory = os.open("/", os.O_RDONLY)
                p = subprocess.run(cmd, stdin=directory if where == "directory" else batch,
                                   stdout={"full": full, "closed": None}.get(where, out), stderr=err,
                                   preexec_fn={"closed": lambda: os.close(1), "fsize": limit_file_size}.get(where))
                os.close(directory)
            rc = p.returncode
            out.seek(0)
            kept = out.read()
        err.seek(0)
        e = err.read()
        return started(cmd, rc, e), kept, e


def expect_io_failures():
    full_tsv = run(["--format=tsv"], BATCH)[1]
    for what, args, where, native, wine in IO_FAILURES:
        want = wine if PREFIX else native
        if want is None:
            continue
        rc, kept, err = run_failing(args, where)
        status, message = want
        check(rc == status, "qns %s, %s: status %r, want %d" % (" ".join(args), what, rc, status))
        check(err.decode("utf-8", "replace").splitlines() == ([message] if message else []),
              "qns %s, %s: standard error %r, want %r" % (" ".join(args), what, err[:300], message))
        # What was written before the failure stays, and nothing else.
        want_kept = {"fsize": full_tsv[:FSIZE], "pipe": full_tsv.split(b"\n")[0] + b"\n", "directory": b""}
        if where in want_kept:
            check(kept == want_kept[where], "qns %s, %s: output kept %r..., want %r..." %
                  (" ".join(args), what, (kept or b"")[-80:], want_kept[where][-80:]))


# ---- Standard input: batches ----------------------------------------------------------
def expect_batches():
    opts = ["-m", "twos", "-l", "8", "--format=tsv"]
    lf = run(opts, b"127\n-5\n12a\n\n0x1\n")
    crlf = run(opts, b"127\r\n-5\r\n12a\r\n\r\n0x1\r\n")
    check(crlf == lf, "CR LF input: %r, LF input %r" % (crlf, lf))
    check(lf[1].decode().splitlines() == ["127\t127\t01111111\t177\t7F", "-5\t-5\t11111011\t373\tFB", "12a\terror\t0x02",
                                          "\terror\t0x01", "0x1\t1\t00000001\t001\t01"], "batch: %r" % (lf[1],))
    check(lf[0] == 2, "batch status %d, want 2 (its first error)" % lf[0])
    # The last line needs no LF; a CR at the very end is dropped too;
    # an input that ends in LF has no empty line after it.
    for stdin, want in [(b"7", [b"7"]), (b"7\r", [b"7"]), (b"7\n", [b"7"]), (b"\n", [b""]), (b"", []),
                        (b"7\r\r\n", [b"7\\r"]), (b"\r\n\r\n", [b"", b""])]:
        rc, out, err = run(["--format=tsv"], stdin)
        got = [l.split(b"\t")[0] for l in out.splitlines()]
        check(got == want, "lines of %r: %r, want %r" % (stdin, got, want))
    # NUL and bytes of 0x80 and above: errors, never cut; --fix drops them.
    rc, out, err = run(["--format=json"], b"1\x002\n\xff7\n\xc3\xa9\n\xe2\x82\n")
    rows = json_lines(out)
    check([r["input"] for r in rows] == ["1\u00002", "\ufffd7", "\u00e9", "\ufffd"] and
          all(r["error"] == "0x02" for r in rows), "NUL and high bytes: %r" % rows)
    rc, out, err = run(["--fix", "--format=tsv"], b"1\x002\n\xff7\n")
    check(out.decode().splitlines() == ["1\\02\t12\t00000000000000000000000000001100\t00000000014\t0000000C",
                                        "\\xFF7\t7\t00000000000000000000000000000111\t00000000007\t00000007"] and rc == 0,
          "--fix on NUL and high bytes: %r %d" % (out, rc))
    # Whatever the length, 32767 characters are read (leading zeros too),
    # 32768 are refused, and a line of a megabyte too; the lines after it
    # are still read. The tsv echoes a refused line's first 80 characters.
    big = b"1" * (1 << 20)
    read = 32767
    for length in (8, 4096):
        rc, out, err = run(["--format=tsv", "-l", str(length)],
                           b"0" * (read - 1) + b"7\n" + b"0" * read + b"7\n" + big + b"\n7\n")
        lines = out.decode().splitlines()
        check(len(lines) == 4 and lines[0].split("\t")[1] == "7" and lines[1] == "0" * 80 + "...\terror\t0x03" and
              lines[2] == "1" * 80 + "...\terror\t0x03" and lines[3].startswith("7\t7\t") and rc == 3,
              "long lines at %d: %r %d" % (length, [l[:60] for l in lines], rc))
        check(b"the number has 1048576 characters" in err and b"the number has 32768 characters" in err,
              "the long lines' messages: %r" % err[-300:])


def expect_streaming():
    """Each line's result is written before the next line is read."""
    cmd = PREFIX + [QNS, "--format=tsv"]
    with tempfile.TemporaryFile() as err:
        p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err)
        got, unanswered = [], None
        for n in (b"255", b"12"):
            try:
                p.stdin.write(n + b"\n")
                p.stdin.flush()
            except BrokenPipeError:  # qns has gone
                unanswered = n
                break
            t = threading.Thread(target=lambda: got.append(p.stdout.readline()))
            t.start()
            t.join(60)
            if t.is_alive():
                unanswered = n
                break
        try:
            p.stdin.close()
        except BrokenPipeError:
            pass
        p.wait(60)
        err.seek(0)
        started(cmd, p.returncode, err.read())
    check(unanswered is None, "no answer to %r before the input ends" % unanswered)
    check([g.split(b"\t")[0] for g in got] == [b"255", b"12"], "streamed answers: %r" % got)


# ---- Differential: qns against the controller and the integer model --------------------
PIECES = list("0123456789abcdefABCDEFxX+-.,G z_'") + ["0x", "0X", "__", "0b", "0o", "--", "\x98", "\xc3\xa9", "\xe2\x82", "\xf0\x9f\x98\x80", "\t", "\\"]


DIGITS = ["0123456789", "01", "01234567", "0123456789ABCDEFabcdef"]
# The lengths at the edges of every word: 31, 32, 33, 63, 64, 65, ... 4095, 4096.
EDGE_LENGTHS = [n for w in WORDS for n in (w - 1, w, w + 1) if n <= 4096]


def digits_of(base, bits):
    """The digits of the largest number of that many bits in a base."""
    return len(format((1 << bits) - 1, ["d", "b", "o", "X"][base]))


def random_text(rng, base, length, read, prefixes=False):
    """Short texts of any characters, or texts of about the digits of the
    length or of its word, mostly digits of the base, now and then with
    digit separators; with prefixes, a prefix of any base in front."""
    if rng.random() < 0.4:
        count = rng.choice([0, 1, 2, 3, 5, 8, 11, 16, 22, 24, 32, 33, 40, 48, 64, 80])
        stray, digits = 0.3, "0123456789ABCDEF01"
    else:
        count = max(0, digits_of(base, rng.choice([length, word_of(length)])) + rng.randint(-2, 1))
        stray, digits = rng.choice([0, 0, 0, 0.002, 0.05]), DIGITS[base]
    separated = rng.random() < 0.3
    t = b""
    for i in range(count):
        p = rng.choice(PIECES) if rng.random() < stray else rng.choice(digits)
        if separated and i > 0 and rng.random() < 0.25:
            p = rng.choice("_'") + p
        t += p.encode("latin-1")
    if prefixes and rng.random() < 0.6:
        base = rng.randrange(1, 4)
        t = rng.choice([b"0b", b"0B", b"0o", b"0x", b"0X"]) + "".join(
            rng.choice(DIGITS[base]) + (rng.choice("_'") if separated and rng.random() < 0.2 else "")
            for _ in range(rng.randint(0, 40))).rstrip("_'").encode()
    if rng.random() < 0.2:
        t = rng.choice([b"-", b"+", b"0x", b"-0x", b"--", b"_"]) + t
    return t[:read]


def expect_differential(reference, seed, groups, per_group):
    rng = random.Random(seed)
    plan = []
    for g in range(groups):
        base = g % 4
        mode = g // 4 % 3
        fix = g // 12 % 2
        # qns reads separators always; without -b (decimal only) prefixes too.
        flags = SEPARATORS | (PREFIXES if base == 0 and rng.random() < 0.5 else 0)
        auto = 1 if base != 0 and rng.random() < 0.25 else 0
        pick = rng.random()
        length = (rng.choice(EDGE_LENGTHS) if pick < 0.5 else rng.randint(1, 64) if pick < 0.8
                  else rng.randint(65, 4096))
        if not auto and rng.random() < 0.25:
            length = max(8, length - length % 8)
            flags |= SWAP
        c_hex, lower = rng.random() < 0.3, rng.random() < 0.3
        flags |= WRAP if rng.random() < 0.2 else 0
        # The number box reads the word's bits and 16 characters more, the
        # longest length's with -a; separators besides.
        read = 2 * (4112 if auto else word_of(length) + 16)
        texts = [random_text(rng, base, length if not auto else rng.choice(EDGE_LENGTHS), read, flags & PREFIXES)
                 for _ in range(per_group)]
        texts = [t for t in texts if b"\n" not in t and not t.endswith(b"\r")]
        plan.append((base, mode, fix, auto, length if not auto else 32, c_hex, lower, texts, flags))
    run_plan(reference, plan)


def edges(w):
    """The edges of the range of the word w, by base: each limit and one past
    it, and numbers as long as the number box reads and one longer."""
    top, half = (1 << w) - 1, 1 << (w - 1)
    def box(t, extra=0): return "0" * (w + 16 + extra - len(t)) + t
    return {
        "dec": [str(top), str(top + 1), str(half - 1), str(half), str(half + 1), "-%d" % (half - 1), "-%d" % half,
                "-%d" % (half + 1), "+%d" % (half - 1), "+%d" % half, "-0", box(str(top)), box(str(top), 1)],
        "bin": ["1" * w, "1" + "0" * w, "1" + "0" * (w - 1), box("1" * w), "0" * 15 + "1" * (w + 1), "1" * (w - 1),
                box("1" * w, 1)],
        "oct": [format(top, "o"), format(top + 1, "o"), format(half, "o"), "7" * (len(format(top, "o")) - 1),
                box(format(top, "o")), box(format(top, "o"), 1)],
        "hex": ["F" * (w // 4), "1" + "0" * (w // 4), "8" + "0" * (w // 4 - 1), "7" + "F" * (w // 4 - 1),
                "0x" + "f" * (w // 4), "0x1" + "0" * (w // 4), box("F" * (w // 4)), box("F" * (w // 4), 1)],
    }


def expect_edges(reference):
    """Every base and mode at the edges of the word of each length."""
    plan = [(base, mode, 0, 0, length, False, False, [t.encode() for t in edges(word_of(length))[BASES[base]]],
             SEPARATORS)
            for base in range(4) for mode in range(3) for length in (33, 63, 64, 65, 127, 128, 129, 4095, 4096)]
    run_plan(reference, plan)


def json_batch(opts, texts, what):
    """Texts, a line each, through qns in json: its status, a row a text, and
    the messages on standard error by line number (each names its line)."""
    rc, out, err = run(opts + ["--format=json"], b"".join(t + b"\n" for t in texts))
    rows = json_lines(out)
    check(len(rows) == len(texts), "%s: %d rows for %d numbers, status %d, standard error %r"
          % (what, len(rows), len(texts), rc, err[:300]))
    messages = {}
    for line in err.decode("utf-8", "replace").splitlines():
        m = re.match(r"qns: line (\d+): ", line)
        check(m is not None, "%s: a message about no line: %r" % (what, line[:200]))
        if m:
            messages.setdefault(int(m.group(1)), []).append(line)
    return rc, rows, messages


def run_plan(reference, plan):
    # One run of the reference for every group.
    ref_in = "".join("%d %d %d %d %d %d %s\n" % (base, mode, length, fix, auto, flags, t.hex() or "-")
                     for base, mode, fix, auto, length, _, _, texts, flags in plan for t in texts)
    rc, out, err = run([], ref_in.encode(), exe=reference)
    all_facts = [l.split("\t") for l in out.decode().splitlines()]
    check(rc == 0 and len(all_facts) == ref_in.count("\n"), "reference failed: %r" % err[-200:])
    for base, mode, fix, auto, length, c_hex, lower, texts, flags in plan:
        facts, all_facts = all_facts[:len(texts)], all_facts[len(texts):]
        opts = ([] if flags & PREFIXES else ["-b", BASES[base]]) + ["-m", MODES[mode]]
        opts += (["-a"] if auto else ["-l", str(length)]) + (["--swap-bytes"] if flags & SWAP else [])
        opts += ["--wrap"] if flags & WRAP else []
        opts += (["--fix"] if fix else []) + (["--0x"] if c_hex else []) + (["--lower"] if lower else [])
        what = "qns %s" % " ".join(opts)
        rc, rows, messages = json_batch(opts, texts, what)
        first = 0
        for i, (text, row, f) in enumerate(zip(texts, rows, facts)):
            if not row["converted"]:
                compare_message(what, text, row, f, messages.get(i + 1, []))
            # --0x and --lower are the hexadecimal result's alone; the
            # reference and the model run without them.
            row = dict(row)
            read = int(f[16]) if f[9] != "refused" else base
            hexed = BASES[read] != "hex" and row["converted"]
            if hexed:
                h = row["hex"]
                check(h.startswith("0x") == c_hex and (h == h.lower() if lower else h == h.upper().replace("0X", "0x")),
                      "%s: %r: hex result %r" % (what, text, h))
                h = h[2:] if c_hex else h
                row["hex"] = h.upper()
            first = first or (0 if row["converted"] else int(row["error"], 16))
            compare_with_controller(what, text, row, f[:9])
            compare_with_model(what, text, row, f[9:], read, fix)
        check(rc == first, "%s: status %d, want %d" % (what, rc, first))


def compare_message(what, text, row, f, lines):
    """The one line on standard error about a number not converted: its
    error, the json's message, and for 0x03 the remedy: the least word that
    takes the number, as the model finds it, or a smaller number."""
    where = "%s: %r: qns %r, messages %r" % (what, text[:100], row, [l[:300] for l in lines])
    errors = [l for l in lines if (": error %s: %s; " % (row["error"], row["message"])) in l]
    check(len(errors) == 1, where)
    if row["error"] != "0x03" or f[9] == "refused" or not errors or f[18] != "-":  # an expression's number: its token
        return
    # The side of the range, and the least length that holds the number (as
    # the model's number box holds it), from Python's integers.
    number = bytes.fromhex(f[14] if f[14] != "-" else "").decode("utf-8", "replace")
    below, needed = needed_bits(number, BASES[int(f[16])], row["mode"])
    check((" is below " in row["message"]) == below, where + ": below or above")
    tail = "; it needs %d bits (-l %d)" % (needed, needed) if needed <= 4096 else "; it needs more than 4096 bits"
    check(errors[0].endswith(tail), where + ": want the remedy %r" % tail)


def needed_bits(number, base, mode):
    """Whether a number that does not fit lies below its mode's range, and
    the bits that hold it: a decimal number's in its mode, a pattern's
    significant bits."""
    t = number.lstrip("+-")
    if base != "dec":
        t = t[2:] if t[:2].lower() == "0" + base[0] else t
        return False, int(t, {"bin": 2, "oct": 8, "hex": 16}[base]).bit_length()
    v, below = int(t), number.startswith("-")
    if mode == "unsigned":
        return below, v.bit_length()
    return below, (v - 1 if below and mode == "twos" else v).bit_length() + 1


def compare_with_controller(what, text, row, f):
    converted, error, length = f[0] == "1", int(f[1]), int(f[2])
    where = "%s: %r: qns %r, controller %r" % (what, text, row, f)
    check(row["converted"] == converted and row["length"] == length, where)
    if converted:
        check([row.get(b) for b in BASES] == f[3:7], where)
    else:
        check(row.get("error") == "0x%02d" % error, where)
    fixes = [] if f[7] == "-" else [x.split(":") for x in f[7].split(",")]
    want = [{"error": "0x%02d" % int(e), "before": bytes.fromhex(b if b != "-" else "").decode("utf-8", "replace"),
             "after": bytes.fromhex(a if a != "-" else "").decode("utf-8", "replace")} for e, b, a in fixes]
    check(row.get("corrections", []) == want, where + " corrections")


def compare_with_model(what, text, row, f, base, fix):
    """base: the base the model read the text in."""
    length, errors, boxes, own = f[0], f[1], f[2:5], f[8]
    where = "%s: %r: qns %r, model %r" % (what, text, row, f)
    if length == "refused":
        check(not row["converted"] and row["error"] == "0x03", where)
        return
    check(row["length"] == int(length) and row["base"] == BASES[base], where)
    errors = [] if errors == "-" else [int(e) for e in errors.split(",")]
    converted = boxes[0] != "--"
    check(row["converted"] == converted, where)
    if converted and row["converted"]:
        for b, want in zip(BOXES[BASES[base]], boxes):
            got = row[b]
            if b == "hex" and got.startswith("0x"):
                got = got[2:]
            check(want == "<any>" or got.upper() == want.upper(), where + " box " + b)
        check(row[BASES[base]] == bytes.fromhex(own if own != "-" else "").decode("utf-8", "replace"),
              where + " number box")
    elif not converted:
        check(row.get("error") == "0x%02d" % errors[-1], where)
    # An expression (the model's column is "-" for one number): 0x05's
    # column, and each step that wrapped with its exact result.
    column, wraps = f[9], f[10]
    check(row.get("expression", False) == (column != "-"), where + " expression")
    if column != "-" and row.get("error") == "0x05":
        check(row.get("column") == int(column), where + " column")
    if column != "-" and row["converted"]:
        wraps = [] if wraps == "-" else [[bytes.fromhex(h).decode() for h in w.split(":")] for w in wraps.split(",")]
        check([[w["operation"], w["exact"]] for w in row["wraps"]] == wraps[:8], where + " wraps")
    # With --fix every question of 0x02 or 0x04 was answered Yes, and each
    # Yes made one correction.
    asked = [e for e in errors if e in (2, 4)] if fix and f[9] == "-" else []  # an expression is not corrected
    check([c["error"] for c in row.get("corrections", [])] == ["0x%02d" % e for e in asked], where + " corrections")


# ---- Float modes: qns against the float reference (MPFR and Boost, not the engine) ------
FACTS = ["pattern", "shortest", "exact", "rounding", "class", "sign", "exponent", "fraction", "nan", "payload"]


FLOAT_REF = None  # the one FloatReference of the run


class FloatReference:
    """tests/float_reference, a native program everywhere: a request a line
    on its standard input, an answer a line."""

    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.known = {}

    def ask(self, request):
        self.p.stdin.write(request.encode() + b"\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline()
        if not answer:
            raise RuntimeError("the float reference gave no answer to %r" % request[:100])
        return answer.decode().rstrip("\n").split("\t")

    def read(self, mode, base, text):
        """The error number a conversion must report, or the facts of the pattern."""
        key = (mode, base, text)
        if key not in self.known:
            a = self.ask("read %s %s %s" % (mode, base, text.hex() or "-"))
            self.known[key] = int(a[1]) if a[0] == "error" else dict(zip(FACTS, a[1:]))
        return self.known[key]

    def cases(self, mode, seed, count):
        """Seeded test inputs of a mode: (base, bytes)."""
        self.p.stdin.write(b"cases %s %d %d\n" % (mode.encode(), seed, count))
        self.p.stdin.flush()
        cases = []
        for line in iter(self.p.stdout.readline, b""):
            if line == b"end\n":
                return cases
            base, hextext = line.decode().rstrip("\n").split("\t")
            cases.append((base, bytes.fromhex(hextext) if hextext != "-" else b""))
        raise RuntimeError("the float reference's cases of %s ended without 'end'" % mode)

    def ranges(self, mode):
        return self.ask("ranges " + mode)

    def op(self, mode, name, patterns):
        """An operation on patterns (hexadecimal): its result, flags and exact text."""
        a = self.ask("op %s %s %s" % (mode, name, " ".join(patterns)))
        return a[5], int(a[6]), "" if a[7] == "-" else a[7]

    def close(self):
        self.p.stdin.close()
        return self.p.wait(60)


def refined(base, text):
    """Refine input (--fix, error 0x02): the digits of the base kept, and a 0x prefix in front."""
    digits = {"bin": b"01", "oct": b"01234567", "hex": b"0123456789abcdefABCDEF"}[base]
    keep = 2 if base == "hex" and text[:2] in (b"0x", b"0X") else 0
    return (text[:keep] + bytes(c for c in text[keep:] if c in digits)) or b"0"


def display(text):
    """A number as messages and tsv show it: printable ASCII as it is, the rest escaped."""
    named = {ord("\\"): "\\\\", ord("\t"): "\\t", ord("\r"): "\\r", 0: "\\0"}
    return "".join(named.get(c) or (chr(c) if 0x20 <= c < 0x7f else "\\x%02X" % c) for c in text)


def without_separators(base, text):
    """The text with each '_' or "'" between two digits of the base dropped."""
    d = {"dec": b"0-9", "bin": b"01", "oct": b"0-7", "hex": b"0-9A-Fa-f"}[base]
    return re.sub(b"(?<=[" + d + b"])[_'](?=[" + d + b"])", b"", text)


# ---- A float pattern's facts, from the formats' definitions -------------------------

# Each float mode's make-up: exponent bits, fraction bits (below the point),
# what the top exponent field holds ("ieee": infinity and NaN, "nan": only an
# all-ones fraction is NaN, "none": numbers), a stored integer bit, a sign
# bit, subnormals.
FORMATS = {"f16": (5, 10, "ieee", False, True, True), "bf16": (8, 7, "ieee", False, True, True),
           "f32": (8, 23, "ieee", False, True, True), "f64": (11, 52, "ieee", False, True, True),
           "f128": (15, 112, "ieee", False, True, True), "tf32": (8, 10, "ieee", False, True, True),
           "f80": (15, 63, "ieee", True, True, True), "e5m2": (5, 2, "ieee", False, True, True),
           "e4m3": (4, 3, "nan", False, True, True), "e3m2": (3, 2, "none", False, True, True),
           "e2m3": (2, 3, "none", False, True, True), "e2m1": (2, 1, "none", False, True, True),
           "e8m0": (8, 0, "nan", False, False, False)}


def float_fields(mode, v):
    """sign, exponent field, integer bit, fraction of a pattern."""
    e, f, _, explicit, signed, _ = FORMATS[mode]
    frac = v & ((1 << f) - 1)
    one = (v >> f) & 1 if explicit else None
    field = (v >> (f + (1 if explicit else 0))) & ((1 << e) - 1)
    sign = (v >> (f + e + (1 if explicit else 0))) & 1 if signed else 0
    return sign, field, one, frac


def float_value(mode, v):
    """A finite pattern's magnitude as (significand, scale); None for infinity and NaN."""
    e, f, specials, explicit, _, subnormals = FORMATS[mode]
    _, field, one, frac = float_fields(mode, v)
    top = (1 << e) - 1
    bias = (1 << (e - 1)) - 1
    if field == top and (specials == "ieee" or (specials == "nan" and frac == (1 << f) - 1)):
        return None
    hidden = one if explicit else (1 if field != 0 or not subnormals else 0)
    return (hidden << f) | frac, (max(field, 1) if subnormals else field) - bias - f


def hex_float(mode, v):
    """C's %a text of a pattern."""
    f, specials = FORMATS[mode][1], FORMATS[mode][2]
    sign, _, _, frac = float_fields(mode, v)
    s = "-" if sign else ""
    value = float_value(mode, v)
    if value is None:
        return s + ("inf" if frac == 0 and specials == "ieee" else "nan")
    m, scale = value
    if m == 0:
        return s + "0x0p+0"
    digits = (f + 3) // 4
    text = format((m & ((1 << f) - 1)) << (4 * digits - f), "0%dx" % digits).rstrip("0") if digits else ""
    return "%s0x%d%sp%+d" % (s, m >> f, "." + text if text else "", scale + f)


# A value's neighbours are the engine's, checked against the C library and
# through the controller by the page's module test; qns is held to say in
# its text what its json says.
NEIGHBOURS = ("next_up", "next_down", "ulp_up", "ulp_down")


def float_facts_want(mode, v, want):
    """The facts json gives of a pattern, from the definitions above."""
    _, field, one, _ = float_fields(mode, v)
    want["exponent_field"] = field
    if one is not None:
        want["integer_bit"] = str(one)
    want["hex_float"] = hex_float(mode, v)
    if want["class"] == "zero":
        want["exponent"] = None
    value = float_value(mode, v)
    if value is None or want["class"] in ("pseudo-infinity", "pseudo-nan"):
        return
    want["significand"], want["scale"] = str(value[0]), value[1]

def float_want(ref, mode, base, text, fix, c_hex, lower):
    """The json row that qns must write for a text in a float mode, from the
    reference: the number box reads as many characters as the longest exact
    value (a longer text is refused as 0x03) and turns NUL into DEL; --fix
    removes signs, then refines, binary, octal and hexadecimal input only."""
    bits, _, _, _ = FLOAT_MODES[mode]
    box_chars = 32767  # what qns reads of a number in every mode
    full = max(box_chars, 80)  # a longer number is echoed cut
    cut = len(text) > full
    want = {"input": (text[:80] if cut else text).decode("utf-8", "replace") + ("..." if cut else ""),
            "base": base, "mode": mode, "length": bits}
    box = without_separators(base, text).replace(b"\0", b"\x7f").strip(b" \t")  # blanks around it are no part of it
    if len(box) > box_chars:
        return dict(want, converted=False, error="0x03")
    got, fixes = ref.read(mode, base, box), []
    while fix and base != "dec" and got == 4:
        fixes.append((4, box, box[1:] or b"0"))
        box = fixes[-1][2]
        got = ref.read(mode, base, box)
    if fix and base != "dec" and got == 2:
        fixes.append((2, box, refined(base, box)))
        box = fixes[-1][2]
        got = ref.read(mode, base, box)
    if fixes:
        want["corrections"] = [{"error": "0x%02d" % e, "before": b.decode("utf-8", "replace"),
                                "after": a.decode("utf-8", "replace")} for e, b, a in fixes]
    if isinstance(got, int):
        return dict(want, converted=False, error="0x%02d" % got)
    v = int(got["pattern"], 16)
    hex_text = got["pattern"].lower() if lower and base != "hex" else got["pattern"]
    want.update(converted=True, dec=got["shortest"], bin=format(v, "0%db" % bits), oct=format(v, "0%do" % l_oct(bits)),
                hex=("0x" if c_hex and base != "hex" else "") + hex_text, exact=got["exact"],
                rounded=got["rounding"] == "rounded", sign=int(got["sign"]), exponent=int(got["exponent"]),
                fraction=got["fraction"])
    want["class"] = got["class"]
    float_facts_want(mode, v, want)
    # Decimal input rounded to 0 or to a subnormal value says so.
    if want["rounded"] and got["class"] in ("zero", "subnormal"):
        want["underflow"] = got["class"]
    # Every column, the input base's too, is the whole pattern.
    if got["class"] == "nan":
        if got["nan"] != "-":  # the one NaN of E4M3 and E8M0 has no kind
            want.update(nan=got["nan"], payload=got["payload"])
    return want


def float_group(ref, mode, base, texts, fix, c_hex, lower):
    """One batch of texts through qns in json, tsv and text, against the reference."""
    opts = ["-m", mode, "-b", base] + (["--fix"] if fix else []) + (["--0x"] if c_hex else []) + \
        (["--lower"] if lower else [])
    what = "qns %s" % " ".join(opts)
    wants = [float_want(ref, mode, base, t, fix, c_hex, lower) for t in texts]
    first = next((int(w["error"], 16) for w in wants if not w["converted"]), 0)
    stdin = b"".join(t + b"\n" for t in texts)
    rc, rows, messages = json_batch(opts, texts, what)
    check(rc == first, "%s: status %d, want %d" % (what, rc, first))
    max_pattern = None
    for i, (text, row, want) in enumerate(zip(texts, rows, wants)):
        where = "%s: %r" % (what, text[:80])
        message = row.pop("message", None)
        want.update({k: row[k] for k in NEIGHBOURS if k in row})  # for the text below to say
        differ = sorted(k for k in set(row) | set(want) if row.get(k) != want.get(k))
        check(not differ, "%s: %s differ: qns %r, reference %r" % (where, differ, {k: row.get(k) for k in differ},
                                                                   {k: want.get(k) for k in differ}))
        lines = messages.get(i + 1, [])
        check(len([l for l in lines if ": corrected " in l]) == len(want.get("corrections", [])),
              "%s: correction messages %r" % (where, lines))
        if want["converted"]:
            continue
        errors = [l for l in lines if (": error %s: %s; " % (want["error"], message)) in l]
        check(len(errors) == 1, "%s: messages %r, json's %r" % (where, lines, message))
        named = re.search(r"its largest finite value is (\S+)$", message or "")
        # Why a decimal number has no pattern: a sign or zero where values
        # are positive only, a NaN where there is none, else its size.
        word = text.strip(b" \t").lower()
        try:
            zero = float(word.decode()) == 0
        except ValueError:
            zero = False
        if want["error"] == "0x03" and base == "dec" and not FORMATS[mode][4] and (word.startswith(b"-") or zero):
            check("only positive values" in (message or ""), "%s: 0x03 of no positive number: %r" % (where, message))
        elif want["error"] == "0x03" and base == "dec" and word.lstrip(b"+-") == b"nan":
            check("has no NaN" in (message or ""), "%s: 0x03 of a NaN: %r" % (where, message))
        elif want["error"] == "0x03" and base == "dec" and len(text) <= FLOAT_MODES[mode][3]:
            # The value named reads back to the largest finite value.
            max_pattern = max_pattern or ref.read(mode, "dec", ref.ranges(mode)[1].encode())["pattern"]
            check(named is not None and ref.read(mode, "dec", named.group(1).encode())["pattern"] == max_pattern,
                  "%s: 0x03 names no largest finite value: %r" % (where, message))
    rc, out, err = run(opts + ["--format=tsv"], stdin)
    lines = out.decode().splitlines()
    check(rc == first and len(lines) == len(texts), "%s --format=tsv: status %d, %d lines" % (what, rc, len(lines)))
    for text, line, want in zip(texts, lines, wants):
        cut = len(text) > max(FLOAT_MODES[mode][3], 80)
        cols = [display(text[:80] if cut else text) + ("..." if cut else "")]
        cols += tsv_results(want) if want["converted"] else ["error", want["error"]]
        check(line.split("\t") == cols, "%s --format=tsv: %r, want %r" % (what, line[:300], cols))
    rc, out, err = run(opts, stdin)
    blocks = "\n".join(float_block(w, t) for t, w in zip(texts, wants) if w["converted"])
    at = next((i for i, (a, b) in enumerate(zip(out.decode(), blocks)) if a != b), min(len(out), len(blocks)))
    check(rc == first and out.decode() == blocks, "%s text: status %d, %r, want %r" % (what, rc, out[at - 100:at + 300], blocks[at - 100:at + 300]))


def expect_float_differential(ref, seed, count):
    """The seeded cases of every float mode in every base, without and with
    --fix (and --0x, --lower at random), against the reference."""
    rng = random.Random(seed)
    for mode in FLOAT_MODES:
        cases = [(b, t) for b, t in ref.cases(mode, seed, count) if b"\n" not in t and not t.endswith(b"\r")]
        for base in BASES:
            texts = [t for b, t in cases if b == base]
            check(len(texts) >= 10, "the float reference has only %d %s cases of %s" % (len(texts), base, mode))
            for fix in (0, 1):
                float_group(ref, mode, base, texts, fix, rng.random() < 0.3, rng.random() < 0.3)


FLOAT_FORMS = [("add", "{} + {}"), ("sub", "{} - {}"), ("mul", "{} * {}"), ("div", "{} / {}"), ("sqrt", "sqrt({})"),
               ("fma", "fma({}, {},{})"), ("min", "min({}, {})"), ("max", "max( {}, {} )"), ("abs", "abs({})"),
               ("neg", "-({})")]
EXCEPTIONS = ["inexact", "underflow", "overflow", "divide_by_zero", "invalid"]


def expect_float_expressions(ref, seed, count):
    """Seeded float expressions of one operation on the reference's decimal
    cases: the result, exceptions, exact value before rounding and numbers
    rounded as read, against MPFR's operation on the numbers as read."""
    rng = random.Random(seed)
    for mode, (bits, _, _, _) in FLOAT_MODES.items():
        numbers = [(t.decode(), r) for b, t in ref.cases(mode, seed + 1, 3 * count)
                   # Three of them within a line's 32767 characters.
                   if b == "dec" and len(t) < 10000 and re.fullmatch(rb"[-+]?[0-9A-Za-z.]+([eE][-+]?[0-9]+)?", t)
                   for r in [ref.read(mode, "dec", t)] if not isinstance(r, int)]
        lines, wants = [], []
        for _ in range(count):
            name, form = rng.choice(FLOAT_FORMS)
            args = [rng.choice(numbers) for _ in range(form.count("{}"))]
            lines.append(form.format(*[t for t, _ in args]))
            patterns = [r["pattern"] for _, r in args] + ["0"] * (3 - len(args))
            computes = FORMATS[mode][2] != "none" and FORMATS[mode][4]
            if computes:
                wants.append(ref.op(mode, name, patterns) + (sum(r["rounding"] == "rounded" for _, r in args),))
        rc, out, err = run(["-m", mode, "--format=json"], "\n".join(lines).encode() + b"\n")
        rows = json_lines(out)
        if FORMATS[mode][2] == "none" or not FORMATS[mode][4]:
            # No infinity or NaN for an overflow or an invalid result: no arithmetic.
            check(rc == 5 and all(r.get("error") == "0x05" or not r["converted"] for r in rows),
                  "float expressions -m %s: status %d, %r" % (mode, rc, rows[:2]))
            continue
        check(rc == 0 and len(rows) == len(lines), "float expressions -m %s: status %d, %d rows" % (mode, rc, len(rows)))
        for line, row, (result, flags, exact, rounded) in zip(lines, rows, wants):
            v = int(result, 16)
            # Of a NaN only that it is one counts (its payload is the model's choice).
            nan = float_value(mode, v) is None and (FORMATS[mode][2] != "ieee" or float_fields(mode, v)[3] != 0)
            got = ["NaN" if row.get("class") == "nan" else row.get("hex"), row.get("exceptions"),
                   row.get("before_rounding", ""), row.get("rounded_numbers")]
            want = ["NaN" if nan else result, [e for i, e in enumerate(EXCEPTIONS) if flags >> i & 1], exact, rounded]
            check(got == want, "qns -m %s %r: %r, want %r" % (mode, line, got, want))


def expect_float_ranges(ref):
    """--ranges in each float mode, in every format, against the reference."""
    for mode, (bits, _, title, _) in FLOAT_MODES.items():
        r = list(ref.ranges(mode))
        # Machine epsilon, 2^-(precision - 1): its every digit, and the shortest
        # text that reads back to it, as the reference reads decimal text.
        k = int(r[6]) - 1
        epsilon = ("0." + str(5 ** k).zfill(k)) if k > 0 else "1"
        limits = [("max", "Largest finite", r[0], r[1]),
                  ("min_normal", "Smallest normal" if r[4] != "-" else "Smallest", r[2], r[3])]
        if r[4] != "-":
            limits.append(("min_subnormal", "Smallest subnormal", r[4], r[5]))
        limits.append(("epsilon", "Machine epsilon", ref.read(mode, "dec", epsilon.encode())["shortest"], epsilon))
        names = [n for n, _, _, _ in limits]
        titles = [t for _, t, _, _ in limits]
        r = [x for _, _, s, e in limits for x in (s, e)] + r[6:9]
        rc, out, err = run(["-m", mode, "--ranges", "--format=tsv"])
        want = [[mode, n, r[2 * i], r[2 * i + 1]] for i, n in enumerate(names)] + [[mode, "precision"] + r[-3:]]
        got = [l.split("\t") for l in out.decode().splitlines()]
        check(rc == 0 and got == want, "--ranges -m %s tsv: %r, want %r" % (mode, got, want))
        rc, out, err = run(["-m", mode, "--ranges", "--format=json"])
        want_json = dict({"mode": mode, "length": bits, "precision_bits": int(r[-3]), "digits_min": int(r[-2]),
                          "digits_max": int(r[-1])},
                         **{k: v for i, n in enumerate(names) for k, v in ((n, r[2 * i]), (n + "_exact", r[2 * i + 1]))})
        check(rc == 0 and json_lines(out) == [want_json], "--ranges -m %s json: %r" % (mode, out[:300]))
        # Text: a row a limit, its exact value under it, wrapped at 80 columns.
        rc, out, err = run(["-m", mode, "--ranges", "-l", str(bits), "--", "1"])
        lines = out.decode().split("\n")
        # A limit by its exact value while that has at most 40 characters, the
        # shortest text beside it (or under it, past 80 columns); else by its
        # shortest text, every digit under it.
        want_text = ["Ranges of %s (%d bits)" % (title, bits)]
        for i, t in enumerate(titles):
            shortest, e = r[2 * i], r[2 * i + 1]
            if len(e) <= 40:
                beside = t.ljust(20) + e + ", shortest " + shortest
                want_text += ([t.ljust(20) + e] if e == shortest else [beside] if len(beside) <= 80 else
                              [t.ljust(20) + e, "  shortest".ljust(20) + shortest])
                continue
            want_text += [t.ljust(20) + shortest, "  exactly".ljust(20) + e[:60]]
            want_text += [" " * 20 + e[k:k + 60] for k in range(60, len(e), 60)]
        want_text += ["Precision           %s bit%s, %s to %s decimal digits" % (r[-3], "" if r[-3] == "1" else "s",
                                                                            r[-2], r[-1]), ""]
        check(rc == 0 and lines[:len(want_text)] == want_text and lines[len(want_text)] == "Dec  1",
              "--ranges -m %s text: %r, want %r" % (mode, lines[:8], want_text[:8]))


# What a user sees in a float mode, as its facts are known.
FLOAT_EXAMPLES = [
    # --no-exact: the exact value left out.
    (["-m", "f32", "--no-exact", "0.1"], 0, "Dec  0.1\nBin  00111101110011001100110011001101\nOct  07563146315\n"
     "Hex  3DCCCCCD\n     rounded to the nearest binary32 value\n"),
    (["-m", "f16", "--no-exact", "--ranges"], 0, "Ranges of IEEE 754 binary16 (16 bits)\nLargest finite      65500\n"
     "Smallest normal     0.00006104\nSmallest subnormal  6e-8\nMachine epsilon     0.000977\n"
     "Precision           11 bits, 3 to 5 decimal digits\n"),
    (["-m", "f16", "--no-exact", "--format=tsv", "65519"], 0, "65519\t65500\t0111101111111111\t075777\t7BFF\t\trounded\t0x1.ffcp+15\n"),
    # Any length of decimal input; a number below the least subnormal says so.
    (["-m", "f16", "0.100000001490116119384765625"], 0, "0.100000001490116119384765625\nDec  0.1\nBin  0010111001100110\nOct  027146\nHex  2E66\n"
     "     exactly 0.0999755859375\n     rounded to the nearest binary16 value\n"),
    (["-m", "f64", "1e-400"], 0, "1e-400\nDec  0\nBin  " + "0" * 64 + "\nOct  " + "0" * 22 + "\nHex  " + "0" * 16 +
     "\n     below the least subnormal, 5e-324: rounded to 0\n"),
    (["-m", "f32", "0.1"], 0, "Dec  0.1\nBin  00111101110011001100110011001101\nOct  07563146315\nHex  3DCCCCCD\n"
     "     exactly 0.100000001490116119384765625\n     rounded to the nearest binary32 value\n"),
    (["-m", "f16", "65519"], 0, "65519\nDec  65500\nBin  0111101111111111\nOct  075777\nHex  7BFF\n     exactly 65504\n"
     "     rounded to the nearest binary16 value\n"),
    (["-l", "16", "-m", "f16", "-b", "hex", "7C01", "FC00", "0x8000"], 0,
     "Dec  NaN\nBin  0111110000000001\nOct  076001\nHex  7C01\n     signalling NaN, payload 0x1\n\n"
     "Dec  -Infinity\nBin  1111110000000000\nOct  176000\nHex  FC00\n\n"
     "0x8000\nDec  -0\nBin  1000000000000000\nOct  100000\nHex  8000\n"),
    (["-m", "bf16", "--", "-nan"], 0, "-nan\nDec  -NaN\nBin  1111111111000000\nOct  177700\nHex  FFC0\n"
     "     quiet NaN, payload 0x0\n"),
    (["-m", "f16", "65520"], 3, ""),
    # 2^-1074, every one of its digits (5^1074 / 10^1074) wrapped under its column.
    (["-m", "f64", "-b", "hex", "--lower", "--0x", "1"], 0,
     "1\nDec  5e-324\nBin  " + "0" * 63 + "1\nOct  " + "0" * 21 + "1\nHex  " + "0" * 15 + "1\n" + "".join(
         l + "\n" for l in note_lines({"dec": "", "exact": "0." + str(5 ** 1074).zfill(1074), "rounded": False,
                                       "class": "subnormal"}, "", 5))),
    (["-b", "hex", "-l", "32", "--all-modes", "3F800000"], 0,
     "Dec  unsigned  1065353216\n     1s comp   1065353216\n     2s comp   1065353216\n     binary32  1\n" +
     "".join("%s  %s  %s\n" % (label if k == 0 else "   ", m.ljust(8), t) for label, t in
             (("Bin", "00111111100000000000000000000000"), ("Oct", "07740000000"), ("Hex", "3F800000"))
             for k, m in enumerate(["unsigned", "1s comp", "2s comp", "binary32"]))),
]


FACT_LINE = re.compile(rb"^ +(?:\S+(?: \S+)? +)?(?:%a |zero: exponent field |\d+ \* 2\^|exponent -?\d+ \(field|next up |next down )")


def expect_float_examples():
    for args, status, want in FLOAT_EXAMPLES:
        rc, out, err = run(args)
        # The facts' lines are checked against json's facts elsewhere.
        out = b"".join(l for l in out.splitlines(True) if not FACT_LINE.match(l))
        check(rc == status and out.decode() == want, "qns %s: status %r, %r, want %r, %r" %
              (" ".join(args), rc, out.decode(), status, want))
        check((err == b"") == (status == 0), "qns %s: standard error %r" % (" ".join(args), err))


# The forms --bytes reads, each a function of the bytes: their text as a dump
# or code writes it.
BYTE_FORMS = [lambda b: " ".join("%02x" % x for x in b), lambda b: ":".join("%02X" % x for x in b),
              lambda b: "".join("%02x" % x for x in b), lambda b: ", ".join("0x%02x" % x for x in b),
              lambda b: "{" + ",".join("0x%02X" % x for x in b) + "};", lambda b: "".join("\\x%02x" % x for x in b),
              lambda b: "00000000: " + " ".join("%02x%02x" % tuple(b[i:i + 2]) if i + 1 < len(b) else "%02x" % b[i]
                                                for i in range(0, len(b), 2)) + "  " + "." * len(b),
              lambda b: "00000010  " + " ".join("%02x" % x for x in b) + "  |" + "." * len(b) + "|"]
# struct's codes of the float formats that Python reads itself.
STRUCT_FLOATS = {2: ("f16", "e"), 4: ("f32", "f"), 8: ("f64", "d")}


def expect_bytes(seed, count):
    """--bytes: seeded bytes in every form, each order's unsigned, 2s complement
    and float reading against Python's own reading of the same bytes (int and
    struct), and the texts against Python's decoders."""
    rng = random.Random(seed)
    for i in range(count):
        n = rng.choice([1, 2, 4, 8, 3, 16])
        b = bytes(rng.randrange(256) for _ in range(n))
        if i % 5 == 0:
            b = "Hi ü€".encode()[:n].ljust(n, b"!")
        form = BYTE_FORMS[i % len(BYTE_FORMS)](b)
        rc, out, err = run(["--bytes", "--format=json", "--", form])
        rows = json_lines(out)
        what = "qns --bytes %r" % form
        read = rc == 0 and rows and rows[0].get("bytes") == n
        check(read, "%s: status %d, %r" % (what, rc, out[:200]))
        if not read:
            continue
        texts = rows[0]
        try:
            valid = b.decode("utf-8") is not None
        except UnicodeDecodeError:
            valid = False
        check((texts["utf8_invalid"] == 0) == valid, "%s: UTF-8 invalid %r" % (what, texts["utf8_invalid"]))
        if all(0x20 <= x < 0x7f and x not in b"\\\"" for x in b):
            check(texts["ascii"] == b.decode() and texts["utf8"] == b.decode(), "%s: texts %r" % (what, texts))
        for order, row_order in (("little", b[::-1]), ("big", b)):
            rows_of = {r["mode"]: r for r in rows[1:] if r.get("byte_order") == order}
            v = int.from_bytes(row_order, "big")
            signed = v - (1 << 8 * n) if v >> (8 * n - 1) else v
            check(rows_of.get("unsigned", {}).get("dec") == str(v) and rows_of.get("twos", {}).get("dec") == str(signed),
                  "%s %s: unsigned %r, 2s %r, want %d, %d" % (what, order, rows_of.get("unsigned"), rows_of.get("twos"),
                                                              v, signed))
            if n in STRUCT_FLOATS:
                mode, code = STRUCT_FLOATS[n]
                want = struct.unpack(">" + code, row_order)[0]
                got = rows_of.get(mode, {}).get("dec", "")
                # The shortest text reads back to the same value in the format.
                back = struct.unpack(">" + code, struct.pack(">" + code, float(got)))[0] if got and got[-1] != "N" \
                    else float("nan")
                check(math.isnan(want) and got.endswith("NaN") or back == want and str(back) == str(want),
                      "%s %s: %s %r, want %r" % (what, order, mode, got, want))


def main():
    global QNS, PREFIX, FLOAT_REF
    ap = argparse.ArgumentParser()
    ap.add_argument("--qns", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--version", required=True)
    ap.add_argument("--float-reference", required=True)
    ap.add_argument("--seed", type=int, default=20261207)
    ap.add_argument("--float-cases", type=int, default=400, help="seeded cases of each float mode")
    a = ap.parse_args()
    QNS, PREFIX = a.qns, [a.emulator] if a.emulator else []
    # The float modes' model is a native program, run natively under Wine too.
    ref = FLOAT_REF = FloatReference(a.float_reference) if os.access(a.float_reference, os.X_OK) else None
    keeper = None
    if PREFIX:
        # A wineserver exits 3 s after its last client, and a qns.exe that
        # starts just then fails ("wine client error ... Connection reset by
        # peer"). So one qns.exe waits on its input for the whole run.
        keeper_err = tempfile.TemporaryFile()
        keeper = subprocess.Popen(PREFIX + [QNS, "--format=tsv"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=keeper_err)
        keeper.stdin.write(b"7\n")
        keeper.stdin.flush()
        if not keeper.stdout.readline().startswith(b"7\t7\t"):
            keeper_err.seek(0)
            started(keeper.args, keeper.poll(), keeper_err.read())
            check(False, "Wine did not start qns.exe")
    range_lengths = [1, 8, 17, 32, 33, 35, 36, 63, 64, 65, 89, 90, 127, 128, 129, 4095, 4096]
    for part in (expect_examples, lambda: expect_plain_options(a.version), expect_bad, expect_batches,
                 expect_streaming, expect_io_failures, expect_all_modes, expect_text_layout,
                 lambda: expect_ranges(range_lengths), expect_float_examples,
                 lambda: expect_differential(a.reference, a.seed, 48, 125), lambda: expect_edges(a.reference),
                 lambda: expect_bytes(a.seed, 60)):
        try:
            part()
        except Exception as e:  # the failures so far are still shown
            check(False, "%s stopped: %r %s" % (getattr(part, "__name__", "a part"), e, traceback.format_exc()[-600:]))
    if not ref:
        check(False, "no float reference at %s: build the native preset first (cmake --preset native && "
              "cmake --build --preset native --target float_reference), or set QNS_FLOAT_REFERENCE" % a.float_reference)
    else:
        expect_float_ranges(ref)
        expect_float_differential(ref, a.seed, a.float_cases)
        expect_float_expressions(ref, a.seed, a.float_cases)
        check(ref.close() == 0, "the float reference failed")
    if keeper:
        keeper.stdin.close()
        keeper.wait(60)
        keeper_err.seek(0)
        started(keeper.args, keeper.returncode, keeper_err.read())
        check(keeper.returncode == 0, "qns.exe at the end of its input: status %r" % keeper.returncode)
    for f in failures[:60]:
        print("FAIL:", f)
    print("%d checks, %d failed" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
