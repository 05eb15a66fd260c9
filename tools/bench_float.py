#!/usr/bin/env python3
"""The binary64 job of tools/bench-cli.sh, in plain Python.

  bench_float.py patterns N SEED [BITS]
                                   N seeded binary64 patterns of every class,
                                   16 hexadecimal digits a line (BITS 32:
                                   binary32, 8 digits)
  bench_float.py convert           each pattern of standard input as
                                   `qns -m f64 -b hex --format=tsv` writes it

convert is what a user would write with the standard library: struct for the
value, repr for the shortest text (laid out again as ECMAScript lays out a
number: repr turns to an exponent at 1e16, ECMAScript at 1e21),
decimal.Decimal for the exact value, written positional, and float.hex for
C's %a.
"""
import random
import struct
import sys
from decimal import Decimal


def patterns(n, seed, width=64):
    """Every class: normal values of every exponent, subnormals, zeros,
    infinities, quiet and signalling NaNs with payloads, both signs."""
    r = random.Random(seed)
    exp, frac = (11, 52) if width == 64 else (8, 23)
    top = (1 << exp) - 1
    line = "%%0%dX\n" % (width // 4)
    out = []
    for _ in range(n):
        sign = r.getrandbits(1) << (width - 1)
        pick = r.random()
        if pick < 0.70:  # normal
            bits = r.randint(1, top - 1) << frac | r.getrandbits(frac)
        elif pick < 0.85:  # subnormal
            bits = r.randint(1, (1 << frac) - 1)
        elif pick < 0.88:  # zero
            bits = 0
        elif pick < 0.90:  # infinity
            bits = top << frac
        else:  # NaN: quiet or signalling, any payload
            bits = top << frac | r.randint(1, (1 << frac) - 1)
        out.append(line % (sign | bits))
    sys.stdout.write("".join(out))


def special(value, sign, nan, inf, zero):
    """The text of a NaN, an infinity or a zero, with its sign; None for
    any other value."""
    if value != value:
        return sign + nan
    if value in (float("inf"), float("-inf")):
        return sign + inf
    if value == 0:
        return sign + zero
    return None


def ecmascript(value, negative):
    """The shortest text of a value as Number.prototype.toString lays it out
    (with a sign on -0 and on a NaN's set sign bit, as qns writes them)."""
    sign = "-" if negative else ""
    named = special(value, sign, "NaN", "Infinity", "0")
    if named:
        return named
    mantissa, _, e = repr(abs(value)).partition("e")
    whole, _, fraction = mantissa.partition(".")
    digits = whole + fraction
    n = len(whole) + (int(e) if e else 0)  # the value is 0.DIGITS times 10^n
    stripped = digits.lstrip("0")
    n -= len(digits) - len(stripped)
    digits = stripped.rstrip("0")
    k = len(digits)
    if k <= n <= 21:
        return sign + digits + "0" * (n - k)
    if 0 < n <= 21:
        return sign + digits[:n] + "." + digits[n:]
    if -6 < n <= 0:
        return sign + "0." + "0" * -n + digits
    exponent = "e%+d" % (n - 1)
    return sign + (digits if k == 1 else digits[0] + "." + digits[1:]) + exponent


def exact(value, negative):
    """Every digit, positional; NaN keeps its sign as qns writes it."""
    if value != value:
        return ("-" if negative else "") + "NaN"
    return format(Decimal(value), "f")


def hex_float(value, negative):
    """C's %a with the fewest hexadecimal digits, as qns writes it (float.hex
    writes every digit, and no sign on a NaN)."""
    sign = "-" if negative else ""
    named = special(value, sign, "nan", "inf", "0x0p+0")
    if named:
        return named
    mantissa, _, exponent = abs(value).hex().partition("p")
    whole, _, fraction = mantissa.partition(".")
    fraction = fraction.rstrip("0")
    return sign + whole + ("." + fraction if fraction else "") + "p" + exponent


def convert():
    out = sys.stdout.write
    unpack = struct.unpack
    for line in sys.stdin:
        t = line.rstrip("\n")
        raw = bytes.fromhex(t)
        value = unpack(">d", raw)[0]
        bits = int.from_bytes(raw, "big")
        negative = bits >> 63 == 1
        out("%s\t%s\t%s\t%s\t%s\t%s\texact\t%s\n" % (t, ecmascript(value, negative), format(bits, "064b"),
                                                      format(bits, "022o"), t, exact(value, negative),
                                                      hex_float(value, negative)))


if __name__ == "__main__":
    if sys.argv[1] == "patterns":
        patterns(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]) if len(sys.argv) > 4 else 64)
    else:
        convert()
