// The browser edition's module in Node.js: the very script that the page
// inlines, driven through the same exported functions the page calls, and
// checked against the tests' integer model (tests/convert_model.cpp, through
// reference.js) on many thousands of seeded cases at lengths 1 to 4096, and
// in the float modes against the float reference (float_reference.js).
//
// Usage: QNS_FLOAT_REFERENCE=path/to/float_reference
//   node module_test.js path/to/numeral-studio-engine.js path/to/boundary.js path/to/model-reference.js path/to/fields.js
'use strict';
const path = require('path');
const reference = require('./reference.js');
const floatReference = require('./float_reference.js');
const { rng, randomCase } = require('./cases.js');

const BASES = ['dec', 'bin', 'oct', 'hex'];
const MODES = ['unsigned', 'ones', 'twos'];
const BASE = 0, MODE = 1, LEN = 2, PREFIX = 3, LOWER = 4, SWAP = 5, WRAP = 6;  // the module's settings
const QnsFields = require(path.resolve(process.argv[5]));  // the names of the later fields
const big = BigInt;

let failures = 0, checks = 0;
function check(ok, what) {
  ++checks;
  if (ok) return;
  if (++failures <= 25) console.log('FAIL ' + (what.length > 600 ? what.slice(0, 250) + ' ... ' + what.slice(-300) : what));
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function main() {
  const QnsModule = require(path.resolve(process.argv[2]));
  const M = QnsModule();
  const model = await reference.load(process.argv[4]);
  const fits = reference.fits;

  // The page's own helpers across the boundary: one byte per character.
  const QnsText = require(path.resolve(process.argv[3]));
  const put = (t) => QnsText.put(M, t);
  const text = (at) => QnsText.text(M, at);
  const results = () => [1, 2, 3].map((i) => text(M._qns_result(i)));
  const labels = () => [0, 1, 2, 3].map((i) => text(M._qns_base_name(M._qns_box_base(i), 1)));
  const settingsNow = () => ({
    base: BASES[M._qns_setting(BASE)], mode: MODES[M._qns_setting(MODE)], len: M._qns_setting(LEN),
    lOct: M._qns_length(2), lHex: M._qns_length(3), prefix: M._qns_setting(PREFIX) === 1, lower: M._qns_setting(LOWER) === 1,
    swap: M._qns_setting(SWAP) === 1, wrap: M._qns_setting(WRAP) === 1,
  });
  const apply = (s) => {
    M._qns_set(BASE, BASES.indexOf(s.base));
    M._qns_set(MODE, MODES.indexOf(s.mode));
    M._qns_set(LEN, s.len);
    M._qns_set(PREFIX, s.prefix ? 1 : 0);
    M._qns_set(LOWER, s.lower ? 1 : 0);
    M._qns_set(SWAP, s.swap ? 1 : 0);
    M._qns_set(WRAP, s.wrap ? 1 : 0);
  };

  // ---- The start: the window program's first look --------------------------
  check(text(M._qns_number()) === '0' && same(results(), ['--', '--', '--']), 'start boxes ' + results());
  check(same(settingsNow(), { base: 'dec', mode: 'unsigned', len: 32, lOct: 11, lHex: 8, prefix: false, lower: false, swap: false, wrap: false }),
    'start settings ' + JSON.stringify(settingsNow()));
  const LONGEST = M._qns_max_length();
  check(LONGEST === 4096, 'longest length ' + LONGEST);

  // ---- The helpers: what the input buffer holds of a typed text ---------------
  // The longest number (32767 characters), with a
  // separator between every two characters.
  const room = M._qns_input_size() - 1;
  check(room === 2 * 32768 - 1, 'input buffer ' + room);
  for (const [typed, held] of [['', ''], ['-12a', '-12a'], ['\u00e9\u00ff', '\u00e9\u00ff'], ['1\u20ac2', '1?2'],
    ['\u{1F600}1', '?1'], ['1\u00002', '1?2'], ['7'.repeat(room + 5), '7'.repeat(room)]]) {
    put(typed);
    check(text(M._qns_input()) === held, 'put ' + JSON.stringify(typed).slice(0, 40) + ' held ' + text(M._qns_input()).length);
  }

  // ---- Settings refused: each leaves the setting as it was ------------------------
  apply({ base: 'hex', mode: 'ones', len: 129, prefix: true, lower: false, swap: true, wrap: true });
  const kept = settingsNow();
  for (const [which, value] of [[BASE, -1], [BASE, 4], [MODE, -1], [MODE, 16], [LEN, 0], [LEN, LONGEST + 1], [PREFIX, 2],
    [LOWER, -1], [SWAP, 2], [WRAP, 2], [7, 0]]) {
    check(M._qns_set(which, value) === 0 && same(settingsNow(), kept), 'setting ' + which + ' took ' + value);
  }
  for (const [which, value] of [[LEN, 1], [LEN, LONGEST], [BASE, 3], [MODE, 2], [MODE, 15]]) {
    check(M._qns_set(which, value) === 1 && M._qns_setting(which) === value, 'setting ' + which + ' refused ' + value);
  }

  // ---- Convert with the questions answered as the page answers them ----------
  const next = rng(20261207);
  const CASES = 30000;
  for (let n = 0; n < CASES; ++n) {
    const c = randomCase(next);
    const s = c.settings;
    apply(s);
    put(c.text);
    const codes = [];
    let code = M._qns_convert();
    // A prefix may have chosen another base (a sign removed may bare one):
    // the page follows it before it asks, and so does the rest of this case.
    M._qns_set(BASE, M._qns_read_base());
    codes.push(code);
    for (let a = 0; (code === 2 || code === 4) && M._qns_correctable() && a < c.answers.length && c.answers[a] === 'Y'; ++a) {
      code = M._qns_answer_yes();
      M._qns_set(BASE, M._qns_read_base());
      codes.push(code);
    }
    const readBase = BASES[M._qns_read_base()];
    const want = model.convert(s, c.text, c.answers);
    const what = JSON.stringify(c);
    check(same(codes.filter((x) => x !== 0), want.errors), what + ' errors ' + codes + ' want ' + want.errors);
    check(fits(results(), want.boxes), what + ' boxes ' + results() + ' want ' + want.boxes);
    // The length offered after 0x03; a number converted with wrap was wrapped
    // when it would be 0x03 without.
    // (An expression's 0x03 names the bits of its number in error.)
    const bits = code === 3 ? M._qns_fact(-1, 2) : 0, needed = bits <= LONGEST ? bits : 0;
    if (!M._qns_fact(-1, 8)) check(needed === want.wider, what + ' bits needed ' + needed + ' want ' + want.wider);
    const wrapped = s.wrap && want.pattern !== '' && model.convertOnce({ ...s, base: want.base, wrap: false }, want.number).error === 3;
    check(M._qns_fact(-1, 5) === (wrapped ? 1 : 0), what + ' wrapped ' + M._qns_fact(-1, 5));
    if (want.errors.length > 0 && codes.length > 1) {
      check(text(M._qns_number()) === want.number, what + ' number ' + text(M._qns_number()) + ' want ' + want.number);
    }
    check(readBase === want.base, what + ' read in ' + readBase + ' want ' + want.base);
    const read = { ...s, base: want.base };
    check(same(labels(), model.labels(want.base)), what + ' labels');
    check(text(M._qns_pattern()) === want.pattern, what + ' pattern ' + text(M._qns_pattern()) + ' want ' + want.pattern);
    const now = settingsNow();
    check(now.len === s.len && now.lOct === model.lOct(s.len) && now.lHex === model.lHex(s.len), what + ' lengths');

    // A bit flipped: the number written for the new pattern reads as it in
    // the model.
    if (want.pattern && n % 2 === 0) {
      const at = next(want.pattern.length);
      const flipped = want.pattern.slice(0, at) + (want.pattern[at] === '1' ? '0' : '1') + want.pattern.slice(at + 1);
      put(flipped);
      const number = text(M._qns_number_of_pattern());
      const back = model.convert({ ...s, base: want.base }, number, '');
      check(back.errors.length === 0 && back.pattern === flipped,
        what + ' bit ' + at + ' flipped: ' + number.slice(0, 80) + ' reads as ' + back.pattern.slice(0, 80) + ' ' + back.errors);
    }

    // The three modes side by side: each as a first Convert in that mode,
    // and the settings as they were.
    if (n % 3 === 0) {
      put(c.text);
      M._qns_convert_all_modes();
      for (let m = 0; m < 3; ++m) {
        const one = model.convertOnce({ ...read, mode: MODES[m] }, c.text);
        check(M._qns_side_error(m) === one.error, what + ' side error ' + m);
        check(fits([1, 2, 3].map((i) => text(M._qns_side_result(m, i))), one.boxes), what + ' side boxes ' + m);
      }
      check(same(settingsNow(), now), what + ' settings after side by side');
    }

    // Refine input and Remove sign as commands: the number box only.
    if (n % 5 === 0) {
      const before = results();
      put(c.text);
      check(text(M._qns_corrected(2)) === model.refine(read.base, c.text, 0), what + ' refine');
      put(c.text);
      check(text(M._qns_corrected(4)) === model.removeSign(c.text, 0), what + ' remove sign');
      check(same(results(), before), what + ' results kept by the corrections');
    }

    // Auto-detect's proposal: the detected width, at least 1; decimal and
    // more bits than the longest length refused.
    if (n % 4 === 0) {
      put(c.text);
      const got = M._qns_propose_length();
      const width = model.detectedLength(read.base, c.text, LONGEST);
      const want = read.base === 'dec' ? 0 : width > LONGEST ? -1 : Math.max(1, width);
      check(got === want, what + ' auto-detect ' + got + ' width ' + width);
      check(M._qns_setting(LEN) === s.len, what + ' auto-detect changed the length');
    }
  }

  // ---- The worked example of the download page ---------------------------------
  apply({ base: 'dec', mode: 'twos', len: 8, prefix: false, lower: false });
  put('-5');
  check(M._qns_convert() === 0 && same(results(), ['11111011', '373', 'FB']), '-5 at 8 bits: ' + results());

  // ---- Results as literals: what Copy takes -----------------------------------------
  // (settings, number, separator) -> boxes 1..3 as literals
  for (const [s, typed, sep, want] of [
    [{ base: 'dec', mode: 'unsigned', len: 13 }, '4097', "'", ["0b1'0000'0000'0001", '0o10001', '0x1001']],
    [{ base: 'dec', mode: 'unsigned', len: 32, prefix: true, lower: true }, '48879', '_', ['0b0000_0000_0000_0000_1011_1110_1110_1111',
      '0o00000137357', '0x0000_beef']],
    [{ base: 'hex', mode: 'twos', len: 12 }, 'FFF', '_', ['-1', '0b1111_1111_1111', '0o7777']],
  ]) {
    apply({ prefix: false, lower: false, ...s });
    put(typed);
    M._qns_convert();
    const got = [1, 2, 3].map((box) => text(M._qns_literal(box, sep ? sep.charCodeAt(0) : 0)));
    check(same(got, want), 'literals of ' + typed + ': ' + got);
  }

  // ---- Lengths: typed, and the valid ranges ----------------------------------------
  const typed = ['', '0', '1', '32', '33', '64', '65', '128', '4095', '4096', '4097', '12', ' 7 ', '\t9', '007', '4294967295',
    '4294967297', '4294967328', '-5', '+5', '1e1', '12a', '0x10', ' ', '99999999999999999999'];
  const nextLen = rng(5);
  for (let i = 0; i < 200; ++i) typed.push(String(nextLen(LONGEST + 100)) + (nextLen(9) === 0 ? ' ' : ''));
  for (const t of typed) {
    M._qns_set(LEN, 17);
    put(t);
    const got = M._qns_define_length();
    const want = model.acceptedLength(t, LONGEST);
    check(got === want && M._qns_setting(LEN) === (want || 17), 'define length ' + JSON.stringify(t) + ' gave ' + got);
  }
  // Every length up to 130, each word's edges, and a seeded sample between.
  const lengths = [];
  for (let len = 1; len <= 130; ++len) lengths.push(len);
  for (let w = 256; w <= LONGEST; w *= 2) lengths.push(w / 2 + 1, w - 1, w);
  for (let i = 0; i < 40; ++i) lengths.push(1 + nextLen(LONGEST));
  for (const len of lengths) {
    M._qns_set(LEN, len);
    const got = [1, 2, 3, 4, 5, 6, 7, 8].map((f) => text(M._qns_range(f)));
    check(text(M._qns_range(0)) === String(len) && same(got, model.validRanges(len)), 'ranges at ' + len + ': ' + got);
  }

  // ---- Reload and Refresh --------------------------------------------------------------
  for (const s of [{ base: 'hex', mode: 'twos', len: 8, prefix: true, lower: false },
    { base: 'bin', mode: 'ones', len: 4096, prefix: false, lower: true }]) {
    apply(s);
    put('101');
    M._qns_convert();
    const shown = results();
    M._qns_reload_defaults();
    check(same(settingsNow(), { base: 'dec', mode: 'unsigned', len: 32, lOct: 11, lHex: 8, prefix: s.prefix, lower: s.lower, swap: false, wrap: false }),
      'reload keeps the options only: ' + JSON.stringify(settingsNow()));
    check(same(results(), shown) && text(M._qns_number()) === '101', 'reload keeps the boxes');
    apply(s);
    M._qns_refresh();
    check(text(M._qns_number()) === '0' && same(results(), ['--', '--', '--']), 'refresh boxes');
    check(settingsNow().base === s.base && settingsNow().len === s.len, 'refresh keeps the settings');
  }

  const floatCases = floatModes(M, model, text, put, results);

  console.log(CASES + ' seeded cases, ' + floatCases + ' seeded float cases, ' + checks + ' checks');
  console.log((checks - failures) + ' passed, ' + failures + ' failed');
  process.exit(failures ? 1 : 0);
}

// ---- The float modes ----------------------------------------------------------------
// Seeded cases of the five formats from the float reference, converted as
// the page converts them, every fact the page shows checked against the
// reference's reading; the side-by-side conversions, Yes to a pattern's
// correction, and each format's lengths and limits too.
function floatModes(M, model, text, put, results) {
  const FORMATS = floatReference.FORMATS;
  const BASE_NAMES = ['dec', 'bin', 'oct', 'hex'];
  // Each format: bits, exponent bits, fraction bits, a sign, a stored
  // integer bit (x87), subnormals; and its name on the status line.
  const LAYOUT = { f16: [16, 5, 10], bf16: [16, 8, 7], f32: [32, 8, 23], f64: [64, 11, 52], f128: [128, 15, 112],
    tf32: [19, 8, 10], f80: [80, 15, 63, 1, 1], e5m2: [8, 5, 2], e4m3: [8, 4, 3], e3m2: [6, 3, 2], e2m3: [6, 2, 3], e2m1: [4, 2, 1],
    e8m0: [8, 8, 0, 0, 0, 0] };
  const F = Object.fromEntries(Object.entries(LAYOUT).map(([name, [bits, exp, frac, signed = 1, int = 0, subnormals = 1]]) =>
    [name, { bits, exp, frac, signed, int, subnormals, bias: 2 ** (exp - 1) - 1 }]));
  const BITS = Object.fromEntries(FORMATS.map((name) => [name, F[name].bits]));
  const READ = 32767;  // the characters of a number read in every format
  const STATUS = { f16: 'binary16', bf16: 'bfloat16', f32: 'binary32', f64: 'binary64', f128: 'binary128', tf32: 'TensorFloat-32',
    f80: 'x87 extended', e5m2: 'E5M2', e4m3: 'E4M3', e3m2: 'E3M2', e2m3: 'E2M3', e2m1: 'E2M1', e8m0: 'E8M0' };
  const CLASSES = ['zero', 'subnormal', 'normal', 'infinity', 'nan', 'pseudo-denormal', 'unnormal', 'pseudo-infinity', 'pseudo-nan'];
  const modeOf = (name) => FORMATS.indexOf(name) + 3;
  const ceil = (a, b) => Math.floor((a + b - 1) / b);
  const ftext = (i, f) => text(M._qns_float_text(i, f));
  const facts = (i) => [0, 1, 2, 3, 4].map((f) => M._qns_float_fact(i, f));

  // The names, from the one table.
  FORMATS.forEach((name, k) => {
    check(text(M._qns_mode_name(k + 3, 0)) === name && text(M._qns_mode_name(k + 3, 1)) === STATUS[name] &&
      M._qns_is_float(k + 3) === 1, 'mode ' + (k + 3) + ' named ' + text(M._qns_mode_name(k + 3, 0)));
  });
  check(M._qns_mode_count() === 16 && [0, 1, 2, 16].every((m) => M._qns_is_float(m) === 0), 'mode count and kinds');

  // Lengths follow the format while its mode stands; the length chosen
  // comes back with an integer mode. Limits from the reference.
  const limits = floatReference.ranges();
  for (const name of FORMATS) {
    M._qns_set(LEN, 12);
    M._qns_set(MODE, modeOf(name));
    const b = BITS[name];
    const got = [0, 1, 2, 3, 4].map((w) => M._qns_length(w));
    check(same(got, [b, b <= 32 ? 32 : 2 ** Math.ceil(Math.log2(b)), ceil(b, 3), ceil(b, 4), READ]), name + ' lengths ' + got);
    check(M._qns_setting(LEN) === 12, name + ' changed the length chosen');
    const texts = [0, 1, 2, 3, 4, 5].map((f) => text(M._qns_float_range(f)));
    const precision = [0, 1, 2].map((f) => M._qns_float_precision(f));
    check(same(texts, limits[name].texts), name + ' limits ' + texts.map((t) => t.slice(0, 40)));
    check(same(precision, limits[name].precision), name + ' precision ' + precision);
    // Machine epsilon, 2^-frac exactly: 5^frac after the point.
    const epsilon = F[name].frac ? '0.' + (5n ** big(F[name].frac)).toString().padStart(F[name].frac, '0') : '1';
    check(text(M._qns_float_range(QnsFields.FLOAT_RANGE.EPSILON_EXACT)) === epsilon, name + ' epsilon');
    M._qns_set(MODE, 0);
    check(M._qns_length(0) === 12, name + ': the length chosen back ' + M._qns_length(0));
  }

  // The cases as the number box holds them: in the base read (a prefix's),
  // without separators or blanks around them, cut to what it reads, one byte a character
  // (boundary.js writes NUL as "?"). The float reference reads "0x" but no
  // other prefix, nor separators.
  const held = (t) => t.replace(/^[ \t]+|[ \t]+$/g, '').slice(0, READ).replace(/\0/g, '?');
  const bare = (c, t) => (c.base === 'bin' || c.base === 'oct' ? t.replace(/^([+-]?)0[bBoO]/, '$1') : t);
  // The other formats of a format's length: the side-by-side view shows them too.
  const others = (name) => FORMATS.filter((o) => o !== name && BITS[o] === BITS[name]);
  const next = rng(7321);
  const cases = floatReference.cases(7321, 1000).map((c, k) => {
    const read = model.readLiteral(c.base, c.text);
    return {
      ...c, chosen: c.base, base: read.base, read: read.text, len: [1, 12, 32, 100, 4096][next(5)], prefix: next(3) === 0,
      lower: next(3) === 0, side: k % 5 === 0,
    };
  });
  for (const c of cases) c.typed = held(c.read, c.mode);
  const sideOther = cases.filter((c) => c.side).flatMap((c) => others(c.mode).map((o) => [c, o]));
  const want = floatReference.read([
    ...cases.map((c) => ({ mode: c.mode, base: c.base, text: bare(c, c.typed) })),
    ...sideOther.map(([c, o]) => ({ mode: o, base: c.base, text: bare(c, held(c.read, o)) }))]);
  const wantOther = new Map();
  sideOther.forEach(([c, o], k) => wantOther.set(c, { ...wantOther.get(c), [o]: want[cases.length + k] }));

  // The result boxes of a reading: each other base, in the order dec, bin,
  // oct, hex; the pattern at the format's width, the hexadecimal options on.
  const boxesOf = (c, w) => {
    const bits = BITS[c.mode], v = BigInt('0x' + w.pattern);
    let hex = w.pattern;
    if (c.lower) hex = hex.toLowerCase();
    if (c.prefix) hex = '0x' + hex;
    const shown = { dec: w.shortest, bin: v.toString(2).padStart(bits, '0'), oct: v.toString(8).padStart(ceil(bits, 3), '0'), hex };
    return BASE_NAMES.filter((b) => b !== c.base).map((b) => shown[b]);
  };
  // A payload's hexadecimal digits in capitals, as the hexadecimal results.
  const payload = (p) => p.replace(/^0x(.*)$/, (_, d) => '0x' + d.toUpperCase());
  // Everything a conversion i (-1 the last) shows of a reading, and what it should.
  const shows = (i, boxes) => ({ boxes, texts: [0, 1, 2, 3, 4].map((f) => ftext(i, f)), facts: facts(i) });
  const expected = (c, w) => ({
    boxes: boxesOf(c, w),
    texts: [w.shortest, w.exact,
      BigInt('0x' + w.pattern).toString(2).padStart(BITS[c.mode], '0').slice(F[c.mode].signed).slice(0, F[c.mode].exp),
      w.fraction, payload(w.payload)],
    facts: [CLASSES.indexOf(w.cls), w.sign, w.exponent, w.rounded ? 1 : 0, w.nan === 'quiet' ? 1 : 0],
  });

  // A pattern's fields (f a format of F), and its value m * 2^k from them.
  const fieldsOf = (f, p) => {
    const frac = p & ((1n << big(f.frac)) - 1n), field = Number((p >> big(f.frac + f.int)) & ((1n << big(f.exp)) - 1n));
    const lead = f.int ? (p >> big(f.frac)) & 1n : big(field !== 0 || !f.subnormals);
    return { neg: f.signed === 1 && p >> big(f.bits - 1) === 1n, field, lead, frac, k: Math.max(field, f.subnormals) - f.bias - f.frac };
  };
  const valueOf = (f, p) => {
    const x = fieldsOf(f, p), m = (x.lead << big(f.frac)) | x.frac;
    return [x.neg ? -m : m, x.k];
  };
  const odd = (m, k) => { for (; m !== 0n && (m & 1n) === 0n; m >>= 1n) ++k; return m + 'p' + (m === 0n ? 0 : k); };
  // C's %a: the lead digit, the fraction's hexadecimal digits without
  // trailing zeros, the binade's exponent; inf and nan.
  const hexA = (f, x, cls) => {
    const sign = x.neg ? '-' : '';
    if (/infinity/.test(cls)) return sign + 'inf';
    if (/nan/.test(cls)) return sign + 'nan';
    if (x.lead === 0n && x.frac === 0n) return sign + '0x0p+0';
    const digits = f.frac ? (x.frac << big(-f.frac & 3)).toString(16).padStart(Math.ceil(f.frac / 4), '0').replace(/0+$/, '') : '';
    const e = x.k + f.frac;
    return sign + '0x' + x.lead + (digits ? '.' + digits : '') + 'p' + (e < 0 ? '' : '+') + e;
  };
  // A reading's %a text, stored field, integer bit and make-up against the
  // model; its neighbours kept for the reference to read.
  const neighbours = [];  // [case, pattern, +1 up or -1 down, text, gap]
  const make = (c, w, what) => {
    const { FLOAT_TEXT: T, FLOAT_FACT: A } = QnsFields, f = F[c.mode], p = big('0x' + w.pattern), x = fieldsOf(f, p);
    const finite = !/infinity|nan/.test(w.cls);
    const got = [T.HEX, T.INTEGER_BIT].map((n) => ftext(-1, n)).concat([A.FIELD, A.FINITE].map((n) => M._qns_float_fact(-1, n)));
    const exp = [hexA(f, x, w.cls), f.int ? String(x.lead) : '', x.field, finite ? 1 : 0];
    check(same(got, exp), what + ' facts ' + got + ' want ' + exp);
    if (!finite) return;
    const [m, k] = valueOf(f, p), mine = odd(big(ftext(-1, T.SIGNIFICAND)), M._qns_float_fact(-1, A.SCALE));
    check(mine === odd(m < 0n ? -m : m, k), what + ' significand ' + mine + ' want ' + odd(m < 0n ? -m : m, k));
    for (const [dir, t, gap, ok] of [[1n, T.NEXT_UP, A.GAP_UP, A.GAP_UP_FINITE], [-1n, T.NEXT_DOWN, A.GAP_DOWN, A.GAP_DOWN_FINITE]]) {
      if (M._qns_float_fact(-1, ok)) neighbours.push([c, p, dir, ftext(-1, t), M._qns_float_fact(-1, gap)]);
    }
  };

  const corrected = [];  // [case, number after the Yes answers]
  cases.forEach((c, k) => {
    const w = want[k];
    const what = c.mode + ' ' + c.base + ' ' + JSON.stringify(c.typed.slice(0, 80)) + (c.typed.length > 80 ? '...' : '');
    M._qns_set(BASE, BASE_NAMES.indexOf(c.chosen));
    M._qns_set(MODE, modeOf(c.mode));
    M._qns_set(LEN, c.len);
    M._qns_set(PREFIX, c.prefix ? 1 : 0);
    M._qns_set(LOWER, c.lower ? 1 : 0);
    put(c.text);
    const code = M._qns_convert();
    check(code === w.error, what + ' error ' + code + ' want ' + w.error);
    check(M._qns_read_base() === BASE_NAMES.indexOf(c.base), what + ' read in ' + M._qns_read_base());
    M._qns_set(BASE, M._qns_read_base());  // as the page follows it
    if (w.error === 0) {
      const got = shows(-1, results()), exp = expected(c, w);
      check(same(got, exp), what + ' shows ' + JSON.stringify(got).slice(0, 300) + ' want ' + JSON.stringify(exp).slice(0, 300));
      make(c, w, what);
    } else {
      check(same(results(), ['--', '--', '--']) && facts(-1)[0] === -1, what + ' shows a reading after an error');
      const summary = text(M._qns_fact_text(-1, 2));
      // Out of range in decimal names the largest finite value, exact or
      // shortest; or it is a NaN where the format has none, or not positive in E8M0.
      const refusal = M._qns_fact(-1, QnsFields.FACT.REFUSAL), { REFUSAL } = QnsFields;
      if (w.error === 3 && c.base === 'dec' && refusal === REFUSAL.OVERFLOW) {
        check(limits[c.mode].texts.slice(0, 2).some((t) => summary.endsWith(' is ' + t)), what + ' summary ' + summary);
      } else if (w.error === 3 && c.base === 'dec') {
        const nan = /^[+-]?nan$/i.test(c.typed) && ['e3m2', 'e2m3', 'e2m1'].includes(c.mode);
        const notPositive = c.mode === 'e8m0' && /^(-|\+?[0.]+(e|$))/i.test(c.typed);
        check(refusal === (nan ? REFUSAL.NO_NAN : notPositive ? REFUSAL.NOT_POSITIVE : -1), what + ' refused ' + refusal);
      } else {
        check(refusal === REFUSAL.NONE, what + ' refusal ' + refusal);
      }
      // A decimal number is never corrected; a pattern's sign and stray
      // characters are, as in unsigned mode, one Yes at a time.
      const fixable = (w.error === 2 || w.error === 4) && c.base !== 'dec';
      check(M._qns_correctable() === (fixable ? 1 : 0), what + ' correctable ' + M._qns_correctable());
      let number = c.typed, now = code;
      for (let yes = 0; yes < 3 && (now === 2 || now === 4); ++yes) {
        const before = text(M._qns_number()), standing = now;
        now = M._qns_answer_yes();
        if (!fixable) {
          check(now === code && text(M._qns_number()) === before, what + ' corrected by a Yes');
          break;
        }
        number = standing === 4 ? model.removeSign(number, 0) : model.refine(c.base, number, 0);
        check(text(M._qns_number()) === number, what + ' corrected to ' + text(M._qns_number()) + ' want ' + number);
      }
      if (fixable) corrected.push([c, text(M._qns_number()), now]);
    }
    check(M._qns_setting(LEN) === c.len && M._qns_length(0) === BITS[c.mode], what + ' length');

    // Side by side: the integer modes at the format's length, then its float
    // modes (both 16-bit ones at 16), each as a first Convert in that mode.
    if (c.side) {
      const modes = FORMATS.filter((o) => BITS[o] === BITS[c.mode]).map(modeOf);
      const count = M._qns_convert_all_modes();
      check(count === 3 + modes.length && same([0, 1, 2, 3, 4, 5].slice(0, count).map((i) => M._qns_side_mode(i)), [0, 1, 2, ...modes]),
        what + ' side modes');
      for (let m = 0; m < 3; ++m) {
        const one = model.convertOnce({ base: c.base, mode: ['unsigned', 'ones', 'twos'][m], len: BITS[c.mode], prefix: c.prefix, lower: c.lower },
          c.read);
        check(M._qns_side_error(m) === one.error && reference.fits([1, 2, 3].map((i) => text(M._qns_side_result(m, i))), one.boxes),
          what + ' side ' + m);
      }
      modes.forEach((mode, j) => {
        const name = FORMATS[mode - 3], ws = name === c.mode ? w : wantOther.get(c)[name];
        const i = 3 + j;
        check(M._qns_side_error(i) === ws.error, what + ' side ' + name + ' error ' + M._qns_side_error(i));
        if (ws.error === 0) {
          check(same(shows(i, [1, 2, 3].map((b) => text(M._qns_side_result(i, b)))), expected({ ...c, mode: name }, ws)),
            what + ' side ' + name);
        }
      });
    }
  });

  // The neighbours, as the reference reads their texts back, lie 2^gap away.
  const back = floatReference.read(neighbours.map(([c, , , t]) => ({ mode: c.mode, base: 'dec', text: t })));
  neighbours.forEach(([c, p, dir, t, gap], k) => {
    const [m0, k0] = valueOf(F[c.mode], p), [m1, k1] = back[k].error ? [0n, 0] : valueOf(F[c.mode], big('0x' + back[k].pattern));
    const at = Math.min(k0, k1, gap), d = (m1 << big(k1 - at)) - (m0 << big(k0 - at));
    check(d === dir * (1n << big(gap - at)), c.mode + ' ' + p.toString(16) + ': ' + t + ' is not 2^' + gap + ' ' + dir);
  });
  check(neighbours.length > 1000, 'few neighbours: ' + neighbours.length);

  // Refresh takes the reading off the page with the results.
  M._qns_set(BASE, 3);
  M._qns_set(MODE, modeOf('f32'));
  put('3DCCCCCD');
  check(M._qns_convert() === 0 && facts(-1)[0] === 2, 'a binary32 reading');
  M._qns_refresh();
  check(facts(-1)[0] === -1 && ftext(-1, 1) === '', 'a reading after Refresh');

  // What the Yes answers left converts as the reference reads it.
  const again = floatReference.read(corrected.map(([c, number]) => ({ mode: c.mode, base: c.base, text: bare(c, number) })));
  corrected.forEach(([c, number, code], k) => {
    check(code === again[k].error, c.mode + ' ' + number + ' after Yes: error ' + code + ' want ' + again[k].error);
  });
  check(corrected.length > 20, 'few corrections: ' + corrected.length);
  return cases.length;
}

main().catch((e) => { console.log(e && e.stack ? e.stack : String(e)); process.exit(1); });
