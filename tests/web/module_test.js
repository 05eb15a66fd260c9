// The browser edition's module in Node.js: the very script that the page
// inlines, driven through the same exported functions the page calls, and
// checked against the tests' integer model (tests/convert_model.cpp, through
// reference.js) on many thousands of seeded cases at lengths 1 to 4096.
//
// Usage: node module_test.js path/to/numeral-studio-engine.js path/to/boundary.js path/to/model-reference.js
'use strict';
const path = require('path');
const reference = require('./reference.js');
const { rng, randomCase } = require('./cases.js');

const BASES = ['dec', 'bin', 'oct', 'hex'];
const MODES = ['unsigned', 'ones', 'twos'];
const BASE = 0, MODE = 1, LEN = 2, PREFIX = 3, LOWER = 4;  // the module's settings

let failures = 0, checks = 0;
function check(ok, what) {
  ++checks;
  if (ok) return;
  if (++failures <= 25) console.log('FAIL ' + what.slice(0, 600));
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
  });
  const apply = (s) => {
    M._qns_set(BASE, BASES.indexOf(s.base));
    M._qns_set(MODE, MODES.indexOf(s.mode));
    M._qns_set(LEN, s.len);
    M._qns_set(PREFIX, s.prefix ? 1 : 0);
    M._qns_set(LOWER, s.lower ? 1 : 0);
  };

  // ---- The start: the window program's first look --------------------------
  check(text(M._qns_number()) === '0' && same(results(), ['--', '--', '--']), 'start boxes ' + results());
  check(same(settingsNow(), { base: 'dec', mode: 'unsigned', len: 32, lOct: 11, lHex: 8, prefix: false, lower: false }),
    'start settings ' + JSON.stringify(settingsNow()));
  const LONGEST = M._qns_max_length();
  check(LONGEST === 4096, 'longest length ' + LONGEST);

  // ---- The helpers: what the input buffer holds of a typed text ---------------
  const room = M._qns_input_size() - 1;
  check(room === LONGEST + 16, 'input buffer ' + room);
  for (const [typed, held] of [['', ''], ['-12a', '-12a'], ['\u00e9\u00ff', '\u00e9\u00ff'], ['1\u20ac2', '1?2'],
    ['\u{1F600}1', '?1'], ['1\u00002', '1?2'], ['7'.repeat(room + 5), '7'.repeat(room)]]) {
    put(typed);
    check(text(M._qns_input()) === held, 'put ' + JSON.stringify(typed).slice(0, 40) + ' held ' + text(M._qns_input()).length);
  }

  // ---- Settings refused: each leaves the setting as it was ------------------------
  apply({ base: 'hex', mode: 'ones', len: 129, prefix: true, lower: false });
  const kept = settingsNow();
  for (const [which, value] of [[BASE, -1], [BASE, 4], [MODE, -1], [MODE, 3], [LEN, 0], [LEN, LONGEST + 1], [PREFIX, 2],
    [LOWER, -1], [5, 0]]) {
    check(M._qns_set(which, value) === 0 && same(settingsNow(), kept), 'setting ' + which + ' took ' + value);
  }
  for (const [which, value] of [[LEN, 1], [LEN, LONGEST], [BASE, 3], [MODE, 2]]) {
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
    codes.push(code);
    for (let a = 0; (code === 2 || code === 4) && a < c.answers.length && c.answers[a] === 'Y'; ++a) {
      code = M._qns_answer_yes();
      codes.push(code);
    }
    const want = model.convert(s, c.text, c.answers);
    const what = JSON.stringify(c);
    check(same(codes.filter((x) => x !== 0), want.errors), what + ' errors ' + codes + ' want ' + want.errors);
    check(fits(results(), want.boxes), what + ' boxes ' + results() + ' want ' + want.boxes);
    check(M._qns_wider_word() === want.wider, what + ' wider word ' + M._qns_wider_word() + ' want ' + want.wider);
    if (want.errors.length > 0 && codes.length > 1) {
      check(text(M._qns_number()) === want.number, what + ' number ' + text(M._qns_number()) + ' want ' + want.number);
    }
    check(same(labels(), model.labels(s.base)), what + ' labels');
    const now = settingsNow();
    check(now.len === s.len && now.lOct === model.lOct(s.len) && now.lHex === model.lHex(s.len), what + ' lengths');

    // The three modes side by side: each as a first Convert in that mode,
    // and the settings as they were.
    if (n % 3 === 0) {
      M._qns_convert_all_modes();
      for (let m = 0; m < 3; ++m) {
        const one = model.convertOnce({ ...s, mode: MODES[m] }, c.text);
        check(M._qns_side_error(m) === one.error, what + ' side error ' + m);
        check(fits([1, 2, 3].map((i) => text(M._qns_side_result(m, i))), one.boxes), what + ' side boxes ' + m);
      }
      check(same(settingsNow(), now), what + ' settings after side by side');
    }

    // Refine input and Remove sign as commands: the number box only.
    if (n % 5 === 0) {
      const before = results();
      put(c.text);
      check(text(M._qns_corrected(2)) === model.refine(s.base, c.text, s.len), what + ' refine');
      put(c.text);
      check(text(M._qns_corrected(4)) === model.removeSign(c.text, s.len), what + ' remove sign');
      check(same(results(), before), what + ' results kept by the corrections');
    }

    // Auto-detect's proposal: the detected width, at least 1; decimal and
    // more bits than the longest length refused.
    if (n % 4 === 0) {
      put(c.text);
      const got = M._qns_propose_length();
      const width = model.detectedLength(s.base, c.text, LONGEST);
      const want = s.base === 'dec' ? 0 : width > LONGEST ? -1 : Math.max(1, width);
      check(got === want, what + ' auto-detect ' + got + ' width ' + width);
      check(M._qns_setting(LEN) === s.len, what + ' auto-detect changed the length');
    }
  }

  // ---- The worked example of the download page ---------------------------------
  apply({ base: 'dec', mode: 'twos', len: 8, prefix: false, lower: false });
  put('-5');
  check(M._qns_convert() === 0 && same(results(), ['11111011', '373', 'FB']), '-5 at 8 bits: ' + results());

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
    check(same(settingsNow(), { base: 'dec', mode: 'unsigned', len: 32, lOct: 11, lHex: 8, prefix: s.prefix, lower: s.lower }),
      'reload keeps the options only: ' + JSON.stringify(settingsNow()));
    check(same(results(), shown) && text(M._qns_number()) === '101', 'reload keeps the boxes');
    apply(s);
    M._qns_refresh();
    check(text(M._qns_number()) === '0' && same(results(), ['--', '--', '--']), 'refresh boxes');
    check(settingsNow().base === s.base && settingsNow().len === s.len, 'refresh keeps the settings');
  }

  console.log(CASES + ' seeded cases, ' + checks + ' checks');
  console.log((checks - failures) + ' passed, ' + failures + ' failed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.log(e && e.stack ? e.stack : String(e)); process.exit(1); });
