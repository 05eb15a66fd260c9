// The page: presents the controller that QnsModule (the engine and the
// controller in WebAssembly) runs. Every decision about a number is the
// module's; this script only moves texts between the page and the module,
// asks the questions, and keeps the address in step with the settings.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  // The module's numbered fields and codes by name (fields.js, which the
  // build writes from web/fields.h): the settings (qns_setting, qns_set),
  // what it found of a conversion (qns_fact, qns_fact_text), a float
  // reading's texts and facts ...
  const { SETTING, LENGTH, FORMAT, FACT, FACT_TEXT, WRAP_TEXT, RANGE, FLOAT_TEXT, FLOAT_FACT, FLOAT_RANGE, FLOAT_PRECISION,
    BYTES_FACT, BYTES_TEXT, CLASS, SPECIALS, REFUSAL, BYTES_FAULT, BASE_NAME, MODE_NAME } = QnsFields;
  const { BASE, MODE, LEN, PREFIX, LOWER, SWAP, WRAP } = SETTING;
  const nameOf = (list, n) => Object.keys(list).find((k) => list[k] === n) || '';
  const idOf = (name) => name.toLowerCase().replace(/_/g, '-');  // FLOAT_RANGE.MIN_NORMAL: "float-range-min-normal"
  // The bases whose digits stand in groups of four (the controller's
  // Base::bin, Base::hex), and the signed integer modes (controller::Mode).
  const DEC = 0, BIN = 1, HEX = 3;
  const PREFIX_OF = ['', '0b', '0o', '0x'];  // by Base
  const ONES = 1, TWOS = 2;
  const QUESTION = {
    2: 'Remove the characters that do not belong to the base and convert again?',
    4: 'Remove the sign and convert again?',
  };
  // Links written before the modes took the controller's names.
  const OLD_MODE = { us: 'unsigned' };
  // Past this many characters a number is named by its length where the
  // page quotes it: a screen reader would spell out thousands of digits.
  const QUOTED = 64;

  let M = null;  // the module, once it is ready
  let busy = false;  // a Convert is waiting for an answer
  let onceNote = '';  // said once, with the next results
  let readNote = '';  // what the page says while a prefix chose the base
  // The base the user chose. A prefix decides the base of the text that
  // carries it: the module reads in that base while the prefix is there,
  // and the base list keeps this choice.
  let chosen = 0;
  // The number box holds bytes (00 80 3f ...), read in every mode of their
  // length and both byte orders, in place of a number.
  let bytesMode = false;
  let BASES = [], MODES = [];  // the controller's names, by Base and Mode; MODES[m].float for a float mode

  // Texts across the boundary: the helpers in boundary.js, shared with the tests.
  const put = (t) => QnsText.put(M, t);
  const text = (at) => QnsText.text(M, at);
  const setting = (i) => M._qns_setting(i);
  const cap = (s) => s.charAt(0).toUpperCase() + s.slice(1);
  const label = (box) => BASES[M._qns_box_base(box)].label;
  const isFloat = () => MODES[setting(MODE)].float;
  const format = () => MODES[setting(MODE)].status;  // "binary32"
  const errorName = (e) => 'Error ' + text(M._qns_error_code(e));
  const quote = (value, what) => value.length > QUOTED ? (what ? what + ' ' : '') + '(' + value.length + ' characters)' : value;

  // ---- The page's words for what the module found: this table alone ----------
  const WORDS = {
    digit: ['a decimal digit', 'a binary digit', 'an octal digit', 'a hexadecimal digit'],
    // What the text suggests instead (controller::Hint).
    hint: ['', 'for a point or an exponent choose a floating-point mode',
      'for a hexadecimal number choose Hexadecimal, or write 0x in front',
      'a hexadecimal float needs its binary exponent (0x1.8p3), in Decimal'],
    // What to do about each error, naming this page's controls.
    remedy: {
      1: 'give a value (after 0x, too)',
      2: 'remove such characters, or correct them automatically (Refine input)',
      3: 'give a smaller number, or change the base, mode or length',
      4: 'remove the sign automatically (Remove sign), or choose 1s or 2s complement for decimal input',
      5: 'correct the expression',
    },
    // ... and in a float mode, where a decimal number is never corrected.
    floatRemedy: {
      dec: {
        2: 'correct the number by hand: a decimal number is not corrected automatically',
        3: (wider, bits, infinity) => 'give a smaller number' + (infinity ? ', inf for infinity' : '') +
          (wider ? ', or choose ' + wider : ''),
      },
      pattern: {
        3: (wider, bits) => 'give at most ' + bits + ' significant bits, the top one the sign',
        4: 'remove the sign automatically (Remove sign), or type the number in decimal, where a sign belongs',
      },
    },
    // Error 0x03 at the length: the side of the range and its bound.
    excess(number, base, below, bound, len, mode) {
      const at = bound.length > QUOTED ? '' : bound + ', ';
      if (base !== DEC) return number + ' is above ' + at + 'the largest ' + len + '-bit pattern';
      return number + ' is ' + (below ? 'below ' : 'above ') + at + 'the ' + (below ? 'least ' : 'largest ') + len + '-bit ' +
        MODES[mode].title + ' value';
    },
    needs: (bits) => bits && bits <= M._qns_max_length() ? 'it needs ' + bits + ' bits, or Wrap to the length keeps its low bits'
      : 'it needs more than ' + M._qns_max_length() + ' bits',
    invalid: (shown, column, base) => '"' + shown + '" (column ' + column + ') is not ' + WORDS.digit[base],
    // A character as quoted: non-printing ones escaped.
    shown: (c) => /[\x00-\x1f\x7f-\x9f]/.test(c) ? '\\x' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0') : c,
    // Error 0x05 by the controller's name of what stopped the expression.
    fault: {
      expected_number: (f) => 'expected a number' + (f.token ? ' after "' + f.token + '"' : ''),
      expected_operator: (f) => 'expected an operator or the end at "' + f.token + '"',
      expected_close: (f) => 'expected ")" for the "(" at column ' + f.opened,
      expected_comma: (f) => 'expected "," or ")" in the arguments of ' + f.token,
      lone_angle: (f) => '"' + f.token + '" is no operator; shifts are << and >>',
      unknown_function: (f) => 'unknown function "' + f.token + '"',
      argument_count: (f) => f.token + ' takes ' + f.count + ' argument' + (f.count === 1 ? '' : 's'),
      division_by_zero: (f) => 'division by zero at "' + f.token + '"',
      negative_count: (f) => 'a negative count for "' + f.token + '"',
      whole_bytes: () => 'bswap needs a length of whole bytes',
      float_operator: (f) => '"' + f.token + '" takes integers, not a float mode\'s values',
      integer_function: (f) => f.token + ' works in a float mode only',
      too_deep: () => 'too many parentheses and calls inside each other',
      no_arithmetic: (f) => 'no arithmetic in ' + f.format + ', which has no infinity and NaN for its results',
      no_arithmetic: (t) => 'no arithmetic in this format: it has no infinity and NaN for results',
    },
    // A decimal number that a float format has no pattern for (the module
    // says why).
    refusal: { NO_NAN: 'give a number', NOT_POSITIVE: 'give a positive number' },
    // A float pattern's class; x87's odd encodings are refused as operands.
    cls: { ZERO: 'zero', SUBNORMAL: 'subnormal', NORMAL: 'normal', INFINITY: 'infinity', NAN: 'NaN',
      PSEUDO_DENORMAL: 'pseudo-denormal', UNNORMAL: 'unnormal', PSEUDO_INFINITY: 'pseudo-infinity', PSEUDO_NAN: 'pseudo-NaN' },
    refused: 'refused by the 80387 and later as an invalid operand',
    // A neighbour of a finite value, and how far it is.
    next: (value, gap, finite) => value ? value + (finite ? ', 2^' + gap + ' away' : '') : 'none',
    // The bytes that the number box could not read.
    bytesFault: {
      EMPTY: () => 'No bytes: type them in hexadecimal (00 80 3f), as C code, or as an xxd or hexdump -C line.',
      TOO_MANY: (token, column) => 'More than 512 bytes: the 513th is at column ' + column + '.',
      NOT_A_BYTE: (token, column) => token + ' at column ' + column + ' is not a byte: two hexadecimal digits.',
    },
    bytesRead: (n) => 'Read ' + n + (n === 1 ? ' byte' : ' bytes') + ', ' + 8 * n + ' bits, both byte orders.',
    bytesText: { ASCII: 'ASCII', UTF8: 'UTF-8', UTF16LE: 'UTF-16LE', UTF16BE: 'UTF-16BE' },
    invalidSequences: (n) => n ? ' (' + n + ' invalid sequence' + (n === 1 ? ')' : 's)') : '',
    exception: { inexact: 'inexact', underflow: 'underflow', overflow: 'overflow', divide_by_zero: 'divide by zero',
      invalid: 'invalid' },
    raised: (names) => 'Raised: ' + names.join(', ') + '.',
    beforeRounding: (exact) => 'Before rounding, the last step\'s exact result was ' + exact + '.',
    roundedNumbers: (n, format) => (n === 1 ? 'One number' : n + ' numbers') + ' rounded to the nearest ' + format + ' value as read.',
    wrap: (operation, exact, len, mode) => operation + ' wrapped at ' + len + ' bits, ' + MODES[mode].title + ': exactly ' + exact,
    // The list of errors: 0x03 of the integer modes at the current length.
    outOfRange: (len, mode) => 'the number is outside the ' + len + '-bit ' + MODES[mode].title +
      ' range, or a pattern has more than ' + len + ' significant bits',
  };

  // Conversion i (-1 the last, else side one i) in words: the error's
  // reason and remedy; typed, the text as typed, for the character 0x02 names.
  function worded(i, mode, typed) {
    const f = (n) => M._qns_fact(i, n);
    const t = (n) => text(M._qns_fact_text(i, n));
    const e = f(FACT.ERROR), base = f(FACT.READ_BASE), len = M._qns_length(LENGTH.BITS);
    let reason = t(FACT_TEXT.SUMMARY), remedy = WORDS.remedy[e];
    // A number of an expression is named by its column.
    const number = f(FACT.EXPRESSION) ? t(FACT_TEXT.TOKEN) + ' (column ' + f(FACT.AT) + ')' : quote(t(FACT_TEXT.GIVEN), 'the number');
    if (e === 5) {
      reason = WORDS.fault[t(FACT_TEXT.FAULT)]({ token: t(FACT_TEXT.TOKEN), opened: f(FACT.OPENED), count: f(FACT.COUNT),
        format: MODES[mode].status }) + ' (column ' + f(FACT.AT) + ')';
    } else if (e === 3 && t(FACT_TEXT.BOUND)) {
      reason = WORDS.excess(number, base, f(FACT.BELOW), t(FACT_TEXT.BOUND), len, mode);
      remedy = WORDS.needs(f(FACT.NEEDED));
    } else if (e === 2 && f(FACT.COLUMN)) {
      const c = Array.from(typed)[f(FACT.COLUMN) - 1] || t(FACT_TEXT.CHAR);
      reason = WORDS.invalid(WORDS.shown(c), f(FACT.COLUMN), base);
    }
    if (MODES[mode].float) {
      const r = WORDS.floatRemedy[base === DEC ? 'dec' : 'pattern'][e];
      const wider = f(FACT.WIDER) !== mode ? MODES[f(FACT.WIDER)].status : '';
      if (r) remedy = typeof r === 'function' ? r(wider, len, MODES[mode].infinity) : r;
      remedy = WORDS.refusal[nameOf(REFUSAL, f(FACT.REFUSAL))] || remedy;
    }
    if (e === 2 && f(FACT.HINT)) remedy = WORDS.hint[f(FACT.HINT)];
    return { reason, remedy };
  }
  const errorLine = (e) => {
    const w = worded(-1, setting(MODE), $('number').value);
    return errorName(e) + ': ' + cap(w.reason) + '. ' + cap(w.remedy) + '.';
  };

  // ---- Showing the module's state ---------------------------------------------
  // Binary and hexadecimal digits in groups of four from the right, each
  // group a box of its own on screen, so that thousands of digits read and
  // wrap well; the element's text stays the plain digits (what Copy and a
  // selection take).
  function showDigits(el, value, base) {
    const m = /^(0x)?([0-9A-Fa-f]{5,})$/.exec(value);
    if (!m || (base !== BIN && base !== HEX)) {
      el.textContent = value;
      return;
    }
    const digits = m[2];
    let at = digits.length % 4 || 4;
    const groups = [(m[1] || '') + digits.slice(0, at)];
    for (; at < digits.length; at += 4) groups.push(digits.slice(at, at + 4));
    el.replaceChildren(...groups.map((g) => {
      const span = document.createElement('span');
      span.className = 'g';
      span.textContent = g;
      return span;
    }));
  }

  function showLabels() {
    // The labels name the boxes and copy buttons too (see the page's markup).
    for (let i = 0; i < 4; ++i) $('label-' + i).textContent = i === 0 && bytesMode ? 'Bytes' : label(i);
  }

  function showResults() {
    for (let i = 1; i <= 3; ++i) showDigits($('r' + i), text(M._qns_result(i)), M._qns_box_base(i));
    showFloat();
  }

  // An element with its text.
  function make(tag, value) {
    const e = document.createElement(tag);
    e.textContent = value;
    return e;
  }

  // The float reading of the last Convert: the value, shortest, exact and
  // as %a, whether decimal input was rounded, the pattern's fields with its
  // class, and the value's neighbours and make-up. Hidden when the last
  // Convert read no float.
  function showFloat() {
    const fact = (f) => M._qns_float_fact(-1, f);
    const ftext = (f) => text(M._qns_float_text(-1, f));
    const cls = nameOf(CLASS, fact(FLOAT_FACT.CLASS));
    $('float-view').hidden = !cls;
    if (!cls) return;
    const decimal = setting(BASE) === DEC;
    // The decimal result box shows the shortest text, unless the input is
    // decimal: then it is here.
    $('shortest-row').hidden = !decimal;
    $('shortest').textContent = ftext(FLOAT_TEXT.SHORTEST);
    showExact(ftext(FLOAT_TEXT.EXACT));
    $('hex-float').textContent = ftext(FLOAT_TEXT.HEX);
    $('rounded').textContent = !decimal ? '' : fact(FLOAT_FACT.ROUNDED) ? 'Rounded to the nearest ' + format() + ' value.'
      : 'Held exactly in ' + format() + '.';
    // The fields the format has: E8M0 has neither sign nor fraction, x87 an integer bit.
    const fields = { sign: MODES[setting(MODE)].signed ? String(fact(FLOAT_FACT.SIGN)) : '', exponent: ftext(FLOAT_TEXT.EXP_BITS),
      integer: ftext(FLOAT_TEXT.INTEGER_BIT), fraction: ftext(FLOAT_TEXT.FRAC_BITS) };
    for (const [name, bits] of Object.entries(fields)) {
      $('field-' + name).textContent = bits;
      $('field-' + name).parentElement.hidden = !bits;
    }
    $('float-class').textContent = WORDS.cls[cls];
    const facts = [];
    if (cls === 'NORMAL' || cls === 'SUBNORMAL') facts.push('exponent ' + fact(FLOAT_FACT.EXPONENT));
    // E4M3 and E8M0 have one NaN, neither quiet nor signalling.
    if (cls === 'NAN' && ftext(FLOAT_TEXT.PAYLOAD)) {
      facts.push(fact(FLOAT_FACT.QUIET) ? 'quiet' : 'signalling', 'payload ' + ftext(FLOAT_TEXT.PAYLOAD));
    }
    if (cls.startsWith('PSEUDO_') || cls === 'UNNORMAL') facts.push(WORDS.refused);
    $('float-facts').textContent = facts.length ? ', ' + facts.join(', ') : '';
    const more = [['Exponent field', String(fact(FLOAT_FACT.FIELD))]];
    if (fact(FLOAT_FACT.FINITE)) {
      more.unshift(['Next up', WORDS.next(ftext(FLOAT_TEXT.NEXT_UP), fact(FLOAT_FACT.GAP_UP), fact(FLOAT_FACT.GAP_UP_FINITE))],
        ['Next down', WORDS.next(ftext(FLOAT_TEXT.NEXT_DOWN), fact(FLOAT_FACT.GAP_DOWN), fact(FLOAT_FACT.GAP_DOWN_FINITE))],
        ['Significand', ftext(FLOAT_TEXT.SIGNIFICAND) + ' \u00d7 2^' + fact(FLOAT_FACT.SCALE)]);
    }
    $('float-more').replaceChildren(...more.flatMap(([term, value]) => [make('dt', term), make('dd', value)]));
  }

  // An exact value longer than about three lines shows its first and last
  // digits until asked for all of them; Copy takes all of them either way.
  const EXACT_FOLD = 240;
  let exactWhole = false;
  function showExact(value) {
    const el = $('exact'), folds = value.length > EXACT_FOLD;
    el.dataset.full = value;
    el.textContent = folds && !exactWhole ? value.slice(0, 120) + ' \u2026 ' + value.slice(-80) : value;
    $('exact-all').hidden = !folds;
    $('exact-all').textContent = exactWhole ? 'Fold the digits' : 'Show all ' + value.length + ' characters';
    $('exact-all').setAttribute('aria-expanded', String(exactWhole));
  }

  function showSettings() {
    const len = M._qns_length(LENGTH.BITS);  // a float mode's format's, else the one chosen
    const float = isFloat();
    $('base').value = BASES[chosen].option;
    $('mode').value = MODES[setting(MODE)].option;
    $('prefix').checked = setting(PREFIX) === 1;
    $('lower').checked = setting(LOWER) === 1;
    // Bytes swap only at a whole number of them; the choice stays for the
    // next length that has them.
    const swappable = M._qns_swappable() === 1;
    $('swap').checked = setting(SWAP) === 1;
    $('swap-note').hidden = swappable;
    $('wrap').checked = setting(WRAP) === 1;
    $('bytes').checked = bytesMode;
    for (const id of ['base', 'mode']) $(id).disabled = bytesMode;
    $('results').classList.toggle('bytes', bytesMode);
    if (!bytesMode) $('bytes-view').hidden = true;
    $('side-view').hidden = !$('side').checked || bytesMode;
    // Bytes have their own length and orders: the status line, the length,
    // the swap, the wrap and the corrections rest.
    $('status').hidden = bytesMode;
    $('swap').disabled = !swappable || bytesMode;
    $('wrap').disabled = bytesMode;
    for (const b of document.querySelectorAll('.std button')) {
      b.setAttribute('aria-pressed', String(Number(b.dataset.len) === len));
      b.disabled = float || bytesMode;
    }
    // A float mode has its format's length: the length controls rest, and
    // the length chosen comes back with an integer mode.
    for (const id of ['length', 'set-length', 'auto-detect']) $(id).disabled = float || bytesMode;
    $('length-fixed').hidden = !float;
    if (float) {
      $('length-fixed').textContent = format() + ' is ' + len + ' bit long; the integer modes keep your length, ' +
        setting(LEN) + ' bit.';
    }
    // Nothing corrects a decimal number in a float mode.
    for (const id of ['refine', 'remove-sign']) $(id).disabled = !M._qns_corrections_apply() || bytesMode;
    $('status-base').textContent = label(0);
    $('status-mode').textContent = MODES[setting(MODE)].status;
    $('status-len').textContent = String(len);
    $('range-len').textContent = String(len);  // in the summary, open or not
    $('range-format').textContent = format();
    for (const [id, on] of [['ranges-int', !float], ['ranges-float', float]]) $(id).hidden = !on;
    showFolded();
    if (document.activeElement !== $('length') || float) $('length').value = String(len);
    // The number box takes what the controller reads at this length, and a
    // separator between every two of its characters.
    $('number').maxLength = bytesMode ? M._qns_input_size() - 1 : Math.min(2 * M._qns_length(LENGTH.BOX), M._qns_input_size() - 1);
    showLabels();
    showRanges();
    showBits();
    saveAddress();
  }

  // ---- The folded views ----------------------------------------------------------------
  // What the views that start folded hold comes with this script
  // (QnsFolded, by view) rather than in the page: the browser reads and
  // builds it after the page is ready, in the task that made it ready, so
  // that it is there for find in page and before any click on a view.
  let unfolded = false;
  function unfold() {
    if (unfolded) return;
    unfolded = true;
    for (const [id, html] of Object.entries(QnsFolded)) $(id).insertAdjacentHTML('beforeend', html);
    wireBits();
    showFolded();
  }
  // Their lines that follow the settings whether they are open or not.
  function showFolded() {
    if (!unfolded) return;
    const len = M._qns_length(LENGTH.BITS), float = isFloat();
    $('len-bin').textContent = String(len);
    $('len-oct').textContent = String(M._qns_length(LENGTH.OCT));
    $('len-hex').textContent = String(M._qns_length(LENGTH.HEX));
    $('int-ranges').hidden = float;
    $('float-ranges').hidden = !float;
  }

  // The valid ranges only while they are open (or opening): at 4096 bits
  // they are long.
  function showRanges(opening) {
    if (!opening && !$('ranges-view').open) return;
    if (isFloat()) {
      for (const [name, f] of Object.entries(FLOAT_RANGE)) $('float-range-' + idOf(name)).textContent = text(M._qns_float_range(f));
      // E8M0 has no subnormal values.
      const subnormals = text(M._qns_float_range(FLOAT_RANGE.MIN_SUBNORMAL)) !== '';
      for (const row of document.querySelectorAll('.subnormal-range')) row.hidden = !subnormals;
      for (const [name, f] of Object.entries(FLOAT_PRECISION)) $('precision-' + idOf(name)).textContent = M._qns_float_precision(f);
      return;
    }
    for (const [name, f] of Object.entries(RANGE)) {
      const base = f === RANGE.BIN_MAX ? BIN : f === RANGE.HEX_MAX ? HEX : -1;
      if (f !== RANGE.LENGTH) showDigits($('range-' + idOf(name)), text(M._qns_range(f)), base);
    }
    for (const e of document.querySelectorAll('.range-bits')) e.textContent = String(M._qns_length(LENGTH.BITS));
  }

  // A quiet message is not announced: it is what the typing leaves (the
  // number box names it as its description, for a screen reader to ask).
  function say(message, kind, quiet) {
    const m = $('message');
    m.setAttribute('aria-live', quiet ? 'off' : 'polite');
    m.textContent = message;
    m.className = 'msg' + (kind ? ' ' + kind : '') + (quiet ? ' quiet' : '');
    $('wider').hidden = true;
  }

  // A short line after a result, which screen readers hear: what was
  // converted and how; the results themselves stand in their boxes.
  function sayResults(prefix) {
    const float = M._qns_float_fact(-1, FLOAT_FACT.CLASS) >= 0;
    let line = (M._qns_fact(-1, FACT.EXPRESSION) ? 'Evaluated ' : 'Converted ') + quote(text(M._qns_number()), 'the number') + ' as ' +
      (float ? format() : M._qns_length(LENGTH.BITS) + '-bit ' + MODES[setting(MODE)].status) + '.';
    if (float) {
      line += ' Value ' + text(M._qns_float_text(-1, FLOAT_TEXT.SHORTEST)) +
        (M._qns_float_fact(-1, FLOAT_FACT.ROUNDED) ? ', rounded.' : '.');
    }
    say((prefix ? prefix + ' ' : '') + line, 'done');
  }

  // Error 0x03 of a number that a larger length takes: the way there.
  function sayTooBig(prefix) {
    say(prefix + errorLine(3), 'error');
    const bits = M._qns_fact(-1, FACT.NEEDED);
    if (!bits || bits > M._qns_max_length() || isFloat()) return;
    $('wider').textContent = 'Use ' + bits + ' bits';
    $('wider').dataset.len = String(bits);
    $('wider').hidden = false;
  }

  // ---- The address: #base=hex&mode=twos&len=12&n=FFF ----------------------------
  let lastNumber = null;  // the number of the last Convert, for the address
  let addressDue = false;
  // Writing the address costs more than a Convert; it is done once the
  // results are on screen, once for any number of changes.
  function saveAddress() {
    if (!M || addressDue) return;
    addressDue = true;
    setTimeout(writeAddress, 0);
  }
  function writeAddress() {
    addressDue = false;
    // A float mode's length is its format's: the address leaves it out.
    const parts = ['base=' + BASES[chosen].option, 'mode=' + MODES[setting(MODE)].option];
    if (!isFloat()) parts.push('len=' + setting(LEN));
    if (setting(PREFIX)) parts.push('prefix=1');
    if (setting(LOWER)) parts.push('lower=1');
    if (setting(SWAP)) parts.push('swap=1');
    if (setting(WRAP)) parts.push('wrap=1');
    if ($('side').checked) parts.push('side=1');
    if (bytesMode) parts.push('bytes=1');
    if (lastNumber !== null) parts.push('n=' + encodeURIComponent(lastNumber));
    const hash = '#' + parts.join('&');
    if (location.hash !== hash) history.replaceState(null, '', hash);
  }

  const indexOf = (names, option) => names.findIndex((n) => n.option === option);

  // Settings from the address; returns the number to convert, or null.
  function loadAddress() {
    const args = {};
    for (const part of location.hash.replace(/^#/, '').split('&')) {
      const eq = part.indexOf('=');
      if (eq <= 0) continue;
      try {
        args[part.slice(0, eq)] = decodeURIComponent(part.slice(eq + 1));
      } catch (e) { /* a broken escape: the argument is ignored */ }
    }
    // Names that are not the controller's give -1, which the module refuses;
    // a refused value is named, and the setting shown stands.
    const refused = [];
    const take = (name, ok) => { if (args[name] !== undefined && !ok) refused.push(name + '=' + args[name]); };
    take('base', M._qns_set(BASE, indexOf(BASES, args.base)));
    chosen = setting(BASE);
    take('mode', M._qns_set(MODE, indexOf(MODES, OLD_MODE[args.mode] || args.mode)));
    if (args.len !== undefined) {
      put(args.len);
      take('len', M._qns_define_length());  // refused lengths leave the length as it is
    }
    onceNote = refused.length ? 'The address gives ' + refused.join(', ') + ', which the page does not take; ' +
      'the settings shown stand instead.' : '';
    M._qns_set(PREFIX, args.prefix === '1' ? 1 : 0);
    M._qns_set(LOWER, args.lower === '1' ? 1 : 0);
    M._qns_set(SWAP, args.swap === '1' ? 1 : 0);
    M._qns_set(WRAP, args.wrap === '1' ? 1 : 0);
    $('side').checked = args.side === '1';
    bytesMode = args.bytes === '1';
    return args.n !== undefined ? args.n : null;
  }

  // ---- The in-page dialog ----------------------------------------------------------
  // Resolves with the value of the button pressed; Escape answers 'cancel'.
  function ask(title, message, buttons) {
    const d = $('ask');
    $('ask-title').textContent = title;
    $('ask-text').textContent = message;
    const row = $('ask-buttons');
    row.textContent = '';
    return new Promise((resolve) => {
      const finish = (value) => {
        d.removeEventListener('cancel', onCancel);
        d.close();
        resolve(value);
      };
      const onCancel = (ev) => { ev.preventDefault(); finish('cancel'); };
      d.addEventListener('cancel', onCancel);
      for (const [value, caption] of buttons) {
        const b = document.createElement('button');
        b.type = 'button';
        b.id = 'ask-' + value;
        b.textContent = caption;
        b.addEventListener('click', () => finish(value));
        row.appendChild(b);
      }
      d.showModal();
      row.firstChild.focus();
    });
  }

  // ---- Convert ---------------------------------------------------------------------
  // The controller reads a number in its prefix's base when the base chosen
  // cannot read it: the base list follows, and the page says so while the
  // number keeps that prefix.
  function followBase() {
    M._qns_set(BASE, chosen);
    const read = M._qns_read_base();
    if (read !== chosen) {
      M._qns_set(BASE, read);
      readNote = 'Read as ' + BASES[read].title.toLowerCase() + ' (' + PREFIX_OF[read] + ' prefix).';
    } else if (read === DEC || $('number').value.replace(/^[+-]/, '').slice(0, 2).toLowerCase() !== PREFIX_OF[read]) {
      readNote = '';
    }
    showSettings();  // the status names the base read
  }

  // What comes before the results or the error: the base a prefix chose, the
  // corrections made, and characters the number box did not read.
  function lead(corrected) {
    const cut = M._qns_cut() ? 'The number box reads ' + M._qns_length(LENGTH.BOX) +
      ' characters, separators aside; the rest is left out.' : '';
    const swapped = text(M._qns_swapped());
    const own = swapped && 'Its bytes swapped, it reads as ' + label(0) + ' ' + quote(swapped, '') + '.';
    const wrapped = M._qns_fact(-1, FACT.WRAPPED) ? 'Wrapped to its low ' + M._qns_length(LENGTH.BITS) +
      ' bits: the number does not fit.' : '';
    const steps = [];
    for (let k = 0; k < Math.min(M._qns_fact(-1, FACT.WRAPS), 8); ++k) {
      const step = (f) => text(M._qns_wrap_text(-1, k, f));
      steps.push(cap(WORDS.wrap(quote(step(WRAP_TEXT.OPERATION), 'a step'), quote(step(WRAP_TEXT.EXACT), ''),
        M._qns_length(LENGTH.BITS), setting(MODE))) + '.');
    }
    if (M._qns_fact(-1, FACT.WRAPS) > 8) steps.push('And ' + (M._qns_fact(-1, FACT.WRAPS) - 8) + ' more steps wrapped.');
    const raised = [];
    for (let k = 0, name; (name = text(M._qns_exception(-1, k))); ++k) raised.push(WORDS.exception[name]);
    if (raised.length) steps.push(WORDS.raised(raised));
    const before = text(M._qns_before_rounding(-1));
    if (before) steps.push(WORDS.beforeRounding(quote(before, 'a number')));
    if (M._qns_fact(-1, FACT.ROUNDED_NUMBERS)) steps.push(WORDS.roundedNumbers(M._qns_fact(-1, FACT.ROUNDED_NUMBERS), format()));
    const parts = [readNote, onceNote, corrected.trim(), wrapped, ...steps, own, cut].filter((p) => p);
    onceNote = '';
    return parts.length ? parts.join(' ') + ' ' : '';
  }

  // The number as it is typed (or a bit flipped): converted without a
  // question; the results follow while it converts, and an error shows
  // quietly in their place until Enter asks about it.
  function convertTyped() {
    if (!M || busy) return;
    if (bytesMode) {
      showBytes(false);
      return;
    }
    M._qns_set(BASE, chosen);
    put($('number').value);
    const code = M._qns_convert();
    followBase();
    showLabels();
    showResults();
    lastNumber = $('number').value;
    say(lead('') + (code ? errorLine(code) : ''), code ? 'error' : '', true);
    showSide();
    showBits();
    saveAddress();
  }

  // Where an expression stopped, or its number in error: selected in the
  // number box once Enter asks (typing keeps the caret where it is).
  function markColumn() {
    const at = M._qns_fact(-1, FACT.ERROR) && M._qns_fact(-1, FACT.EXPRESSION) ? M._qns_fact(-1, FACT.AT) : 0;
    if (!at) return;
    const token = text(M._qns_fact_text(-1, FACT_TEXT.TOKEN));
    const box = $('number'), end = Math.min(at - 1 + Math.max(1, token.length), box.value.length);
    box.setSelectionRange(Math.min(at - 1, box.value.length), end);
  }

  // After a change of settings: the number shown converted again, if any was.
  function reconvert() {
    if (lastNumber !== null) convertTyped();
  }

  async function convert() {
    if (!M || busy) return;
    if (bytesMode) {
      showBytes(true);
      return;
    }
    busy = true;
    try {
      M._qns_set(BASE, chosen);
      put($('number').value);
      let code = M._qns_convert();
      followBase();
      let corrected = '';
      showLabels();
      showResults();
      // Errors 0x02 and 0x04 ask, when there is a correction to offer; Yes
      // corrects the number and converts again.
      while ((code === 2 || code === 4) && M._qns_correctable()) {
        say(errorLine(code), 'error');
        const answer = await ask(errorName(code), cap(worded(-1, setting(MODE), $('number').value).reason) + '. ' + QUESTION[code],
          [['yes', 'Yes'], ['no', 'No'], ['cancel', 'Cancel']]);
        if (answer !== 'yes') break;
        const before = text(M._qns_number());
        code = M._qns_answer_yes();
        followBase();  // a sign gone may bare a prefix
        $('number').value = text(M._qns_number());
        corrected += 'Corrected ' + quote(before, 'the number') + ' to ' + quote($('number').value, 'one') + '. ';
        showResults();
      }
      lastNumber = $('number').value;
      markColumn();
      if (code === 0) sayResults(lead(corrected).trim());
      else if (code === 3) sayTooBig(lead(corrected));
      else say(lead(corrected) + errorLine(code), 'error');
      showSide();
      showBits();
      saveAddress();
    } finally {
      busy = false;
    }
  }

  // The integer modes, and at 16, 32, 64 and 128 bits the float modes of
  // that length: one card each, in the module's order.
  function showSide() {
    if (!$('side').checked || bytesMode) return;
    put($('number').value);
    const count = M._qns_convert_all_modes();
    const cards = document.querySelectorAll('#side-view .mode-card');
    cards.forEach((card, k) => {
      const dl = card.querySelector('dl');
      dl.textContent = '';
      card.hidden = k >= count;
      if (k >= count) return;
      const mode = M._qns_side_mode(k);
      card.dataset.mode = String(mode);
      card.querySelector('h3').textContent = MODES[mode].heading;
      const row = (term, value, base) => {
        const dt = document.createElement('dt');
        dt.textContent = term;
        const dd = document.createElement('dd');
        showDigits(dd, value, base);
        dl.append(dt, dd);
      };
      for (let i = 1; i <= 3; ++i) row(label(i), text(M._qns_side_result(k, i)), M._qns_box_base(i));
      // A float reading: its value, which no box shows for decimal input, and every digit.
      if (M._qns_float_fact(k, FLOAT_FACT.CLASS) >= 0) {
        if (setting(BASE) === DEC) row('Value', text(M._qns_float_text(k, FLOAT_TEXT.SHORTEST)), DEC);
        row('Exact', text(M._qns_float_text(k, FLOAT_TEXT.EXACT)), DEC);
      }
      const e = M._qns_side_error(k);
      if (e) {
        const dd = document.createElement('dd');
        dd.className = 'error';
        dd.textContent = errorName(e) + ': ' + cap(worded(k, mode, $('number').value).reason);
        dl.append(dd);
      }
    });
  }

  // ---- Bytes -------------------------------------------------------------------------
  // The number box read as bytes: the reading of each mode of their length
  // in both byte orders, and the bytes as text. Said quietly while typed.
  function showBytes(asked) {
    put($('number').value);
    const fault = nameOf(BYTES_FAULT, M._qns_read_bytes());
    lastNumber = $('number').value;
    $('bytes-view').hidden = fault !== 'NONE';
    saveAddress();
    if (fault !== 'NONE') {
      say(WORDS.bytesFault[fault](text(M._qns_bytes_token()), M._qns_bytes_fact(BYTES_FACT.COLUMN)), 'error', !asked);
      return;
    }
    for (const [id, little] of [['bytes-little', 1], ['bytes-big', 0]]) {
      const rows = [];
      for (let k = 0, n = M._qns_convert_bytes(little); k < n; ++k) {
        const mode = MODES[M._qns_side_mode(k)], e = M._qns_side_error(k);
        const dd = make('dd', e ? errorName(e) : text(M._qns_side_result(k, 1)));  // box 1 of binary input: decimal
        dd.dataset.mode = mode.option;
        rows.push(make('dt', mode.status), dd);
      }
      $(id).querySelector('dl').replaceChildren(...rows);
    }
    $('bytes-texts').replaceChildren(...Object.entries(BYTES_TEXT).flatMap(([name, f]) => {
      const shown = QnsText.utf8(M, M._qns_bytes_text(f));
      return [make('dt', WORDS.bytesText[name]), make('dd', shown + WORDS.invalidSequences(M._qns_bytes_fact(BYTES_FACT.INVALID)))];
    }));
    say(WORDS.bytesRead(M._qns_bytes_fact(BYTES_FACT.COUNT)), 'done', !asked);
  }

  // ---- Lengths ---------------------------------------------------------------------
  function lengthNote(message) { $('length-note').textContent = message; }

  function setLength(n) {
    M._qns_set(LEN, n);
    lengthNote('Length set to ' + n + ' bit.');
    showSettings();
    reconvert();
  }

  function defineLength() {
    put($('length').value);
    const n = M._qns_define_length();
    if (n === 0) {
      lengthNote('Length "' + $('length').value + '" is not valid: give a length from 1 to ' + M._qns_max_length() + ' bit.');
      return;
    }
    setLength(n);
  }

  async function autoDetect() {
    put($('number').value);
    const n = M._qns_propose_length();
    if (n === 0) {
      lengthNote('Auto-detect works in binary, octal and hexadecimal bases, not in decimal.');
    } else if (n < 0) {
      lengthNote('The number is too big for ' + M._qns_max_length() + ' bits (every character counts, invalid ones too). ' +
        'Length unchanged.');
    } else if (await ask('Auto-detect', 'Auto-detected length is ' + n + ' bit.', [['set', 'Set'], ['cancel', 'Cancel']]) === 'set') {
      setLength(n);
    } else {
      lengthNote('Length unchanged.');
    }
  }

  // ---- The bits --------------------------------------------------------------------
  // The pattern the results read, one switch a bit, bit 0 at the right, in
  // groups of four and eight. Built only while open, and built anew only
  // when its shape changes, so that a flip keeps the focus on its bit.
  const FOLD = 256;  // longer patterns open on their low bits
  let gridShape = '', unfoldedAt = 0, focusBit = 0;

  const bitButtons = () => $('bits').querySelectorAll('.bit');

  function showBits(opening) {
    if (!opening && !$('bits-view').open) return;
    const pattern = text(M._qns_pattern());
    const len = M._qns_length(LENGTH.BITS);
    const grid = $('bits');
    // Nothing converted, or converted at another length than the one chosen now.
    if (pattern.length !== len) {
      grid.replaceChildren();
      gridShape = '';
      $('bits-note').textContent = 'Convert a number to see its bits at ' + len + ' bit.';
      $('bits-all').hidden = true;
      return;
    }
    const shown = unfoldedAt === len ? len : Math.min(len, FOLD);
    const mode = setting(MODE);
    // The fields of a float pattern (sign, exponent, x87's integer bit,
    // fraction), the sign bit of a signed integer.
    const expBits = isFloat() ? text(M._qns_float_text(-1, FLOAT_TEXT.EXP_BITS)).length : 0;
    const shape = [len, shown, mode, expBits].join(' ');
    if (shape !== gridShape) {
      gridShape = shape;
      buildBits(len, shown, isFloat() ? expBits : mode === ONES || mode === TWOS ? 0 : -1, !isFloat() || MODES[mode].signed,
        isFloat() && text(M._qns_float_text(-1, FLOAT_TEXT.INTEGER_BIT)) !== '');
    }
    for (const b of bitButtons()) {
      const on = pattern[len - 1 - Number(b.dataset.bit)] === '1';
      b.textContent = on ? '1' : '0';
      b.setAttribute('aria-checked', String(on));
    }
    $('bits-note').textContent = shown < len ? 'Bits ' + (shown - 1) + ' to 0 of ' + len + '.' : '';
    $('bits-all').textContent = 'Show all ' + len + ' bits';
    $('bits-all').hidden = shown === len;
  }

  // marks: -1 none, 0 the sign bit, n > 0 a float's n exponent bits (under
  // its sign bit when signed, over its integer bit when it stores one).
  function buildBits(len, shown, marks, signed, integer) {
    const top = signed ? len - 1 : len;
    const mark = (i) => {
      if (marks < 0) return '';
      if (i === top) return 'sign';
      if (marks === 0) return '';
      return i >= top - marks ? 'exponent' : integer && i === top - marks - 1 ? 'integer' : 'fraction';
    };
    const el = (tag, cls) => {
      const e = document.createElement(tag);
      e.className = cls;
      return e;
    };
    const bytes = [];
    for (let byte = (shown - 1) >> 3; byte >= 0; --byte) {
      const b = el('span', 'byte');
      for (let nib = 2 * byte + 1; nib >= 2 * byte; --nib) {
        if (nib * 4 >= shown) continue;
        const n = el('span', 'nib');
        for (let i = Math.min(nib * 4 + 3, shown - 1); i >= nib * 4; --i) {
          const m = mark(i);
          const bit = el('button', 'bit' + (m ? ' ' + m : ''));
          bit.type = 'button';
          bit.setAttribute('role', 'switch');
          bit.setAttribute('aria-label', 'Bit ' + i + (m ? ', ' + m : ''));
          bit.dataset.bit = String(i);
          bit.tabIndex = -1;
          n.append(bit);
        }
        b.append(n);
      }
      // The number of the byte's lowest bit under it: for the eye only, as
      // each bit's name has its own.
      const at = el('span', 'at');
      at.setAttribute('aria-hidden', 'true');
      at.textContent = String(8 * byte);
      b.append(at);
      bytes.push(b);
    }
    $('bits').replaceChildren(...bytes);
    rove(Math.min(focusBit, shown - 1), false);
  }

  // One tab stop for the grid: the bit last moved to.
  function rove(i, focus) {
    const to = $('bits').querySelector('.bit[data-bit="' + i + '"]');
    if (!to) return;
    for (const b of bitButtons()) b.tabIndex = b === to ? 0 : -1;
    focusBit = i;
    if (focus) to.focus();
  }

  // The number box takes the pattern with bit i flipped, written in the base
  // and mode chosen, and everything converts.
  function flip(i) {
    const p = text(M._qns_pattern());
    const at = p.length - 1 - i;
    if (busy || at < 0 || at >= p.length) return;
    const flipped = p.slice(0, at) + (p[at] === '1' ? '0' : '1') + p.slice(at + 1);
    put(flipped);
    let n = text(M._qns_number_of_pattern());
    if (!n && isFloat() && setting(BASE) === DEC) {
      // A NaN's payload has no decimal text: the pattern goes in as it is.
      M._qns_set(BASE, HEX);
      chosen = HEX;
      showSettings();
      onceNote = 'A NaN\'s payload has no decimal form: the number box holds the pattern in hexadecimal.';
      put(flipped);
      n = text(M._qns_number_of_pattern());
    }
    if (!n) return;
    // Read in a prefix's base, the number keeps its prefix.
    $('number').value = (setting(BASE) !== chosen ? PREFIX_OF[setting(BASE)] : '') + n;
    convertTyped();
  }

  function wireBits() {
    const grid = $('bits');
    grid.addEventListener('click', (ev) => {
      const b = ev.target.closest('.bit');
      if (!b) return;
      rove(Number(b.dataset.bit), true);
      flip(Number(b.dataset.bit));
    });
    // Left is the next higher bit, Right the next lower, as they stand.
    grid.addEventListener('keydown', (ev) => {
      const b = ev.target.closest('.bit');
      if (!b) return;
      const i = Number(b.dataset.bit), top = bitButtons().length - 1;
      const to = { ArrowLeft: i + 1, ArrowRight: i - 1, Home: top, End: 0 }[ev.key];
      if (to === undefined) return;
      ev.preventDefault();
      if (to >= 0 && to <= top) rove(to, true);
    });
    $('bits-all').addEventListener('click', () => { unfoldedAt = M._qns_length(LENGTH.BITS); showBits(); });
  }

  // ---- Copy ------------------------------------------------------------------------
  // A result box's text as Copy takes it: its digits, or a literal of its base.
  function copyText(box) {
    const value = $('r' + box).value;
    const as = $('copy-as').value;
    if (as === 'digits' || value === '--') return value;
    return text(M._qns_literal(box, as === 'underscore' ? 95 : 0));
  }

  // The value of the output with the given id, named what in the message.
  // A value of no output (id null) is said when it cannot be copied.
  async function copy(id, what, value = $(id).dataset.full ?? $(id).value) {
    let done = false;
    try {
      await navigator.clipboard.writeText(value);
      done = true;
    } catch (e) {
      // No clipboard access (an older browser): copy the selected box, which
      // holds the plain digits, and say so.
      if (id) {
        if ($(id).dataset.full && !exactWhole) { exactWhole = true; showFloat(); }
        getSelection().selectAllChildren($(id));
        value = $(id).value;
        done = document.execCommand('copy');
      }
    }
    if (done) say('Copied ' + quote(value, what) + '.', 'done');
    else say(id ? 'Could not copy: select the result and copy it.' : 'Could not copy ' + value + '.', 'error');
  }

  // A pattern (binary digits) as a C initialiser of bytes, most significant
  // first (big-endian, the pattern's own order) or last; a length of no
  // whole bytes fills the top byte with zeros.
  function cBytes(bits, little) {
    const padded = '0'.repeat((8 - bits.length % 8) % 8) + bits, bytes = [];
    for (let at = 0; at < padded.length; at += 8) {
      bytes.push('0x' + parseInt(padded.slice(at, at + 8), 2).toString(16).toUpperCase().padStart(2, '0'));
    }
    if (little) bytes.reverse();
    return '{' + bytes.join(', ') + '}';
  }
  // Copy as C: the reading's pattern; in Bytes the bytes as read, in order.
  function copyC() {
    const bits = text(bytesMode ? M._qns_bytes_bits(0) : M._qns_pattern());
    if (!bits) say('Nothing to copy: convert a number first.', 'error');
    else copy(null, 'the C bytes', cBytes(bits, $('c-order').value === 'little'));
  }

  // ---- Start again -----------------------------------------------------------------
  function refresh(reload) {
    if (reload) {
      M._qns_reload_defaults();
      bytesMode = false;
    }
    chosen = setting(BASE);
    $('bytes-view').hidden = true;
    M._qns_refresh();
    $('number').value = text(M._qns_number());
    lastNumber = null;
    readNote = '';
    say('');
    showResults();
    showSettings();
  }

  // ---- Wiring ------------------------------------------------------------------------
  function wire() {
    // A change of any setting converts the number box again, quietly: no
    // result stands under settings it was not converted for.
    const change = (id, which, value) => $(id).addEventListener('change', () => {
      M._qns_set(which, value());
      if (which === BASE) chosen = value();
      showSettings();
      reconvert();
    });
    $('number-form').addEventListener('submit', (ev) => { ev.preventDefault(); convert(); });
    $('number').addEventListener('input', convertTyped);
    $('base').addEventListener('change', () => { readNote = ''; });
    change('base', BASE, () => indexOf(BASES, $('base').value));
    change('mode', MODE, () => indexOf(MODES, $('mode').value));
    change('prefix', PREFIX, () => Number($('prefix').checked));
    change('lower', LOWER, () => Number($('lower').checked));
    change('swap', SWAP, () => Number($('swap').checked));
    change('wrap', WRAP, () => Number($('wrap').checked));
    for (const b of document.querySelectorAll('.std button')) {
      b.addEventListener('click', () => { M._qns_set(LEN, Number(b.dataset.len)); lengthNote(''); showSettings(); reconvert(); });
    }
    $('wider').addEventListener('click', () => { setLength(Number($('wider').dataset.len)); convert(); });
    $('length-form').addEventListener('submit', (ev) => { ev.preventDefault(); defineLength(); });
    $('auto-detect').addEventListener('click', autoDetect);
    for (const [id, e] of [['refine', 2], ['remove-sign', 4]]) {
      $(id).addEventListener('click', () => { put($('number').value); $('number').value = text(M._qns_corrected(e)); });
    }
    $('refresh').addEventListener('click', () => refresh(false));
    $('reload').addEventListener('click', () => {
      M._qns_reload_defaults();
      bytesMode = false;
      chosen = setting(BASE);
      showSettings();
      reconvert();
    });
    $('refresh-reload').addEventListener('click', () => refresh(true));
    for (const b of document.querySelectorAll('.copy')) {
      b.addEventListener('click', () => (b.dataset.box
        ? copy('r' + b.dataset.box, 'the ' + label(Number(b.dataset.box)) + ' result', copyText(Number(b.dataset.box)))
        : copy(b.dataset.out, b.dataset.what || 'the ' + b.dataset.out + ' value')));
    }
    $('side').addEventListener('change', () => { $('side-view').hidden = !$('side').checked || bytesMode; showSide(); saveAddress(); });
    $('bytes').addEventListener('change', () => {
      bytesMode = $('bytes').checked;
      M._qns_refresh();  // no reading of the number box stands under the other kind of input
      showResults();
      showSettings();
      reconvert();
    });
    $('copy-c').addEventListener('click', copyC);
    // Filled as they open: a click on the summary comes before the view
    // opens, so that it never shows stale lines; toggle covers other ways in,
    // such as the browser's find in page. The toggle that follows a click
    // leaves the view as the click filled it: filled again, the elements a
    // reader (or a test) has just found would be gone.
    for (const [id, fill] of [['ranges-view', showRanges], ['errors-view', listErrors], ['bits-view', showBits]]) {
      let filled = false;
      $(id).querySelector('summary').addEventListener('click', () => {
        if ($(id).open) return;
        fill(true);
        filled = true;
      });
      $(id).addEventListener('toggle', () => {
        if (!filled) fill(false);
        filled = false;
      });
    }
    window.addEventListener('hashchange', () => { if (!busy) fromAddress(); });
    $('exact-all').addEventListener('click', () => { exactWhole = !exactWhole; showFloat(); });
  }

  // The names of bases and modes, from the controller's tables.
  function names() {
    const base = (b, field) => text(M._qns_base_name(b, field));
    const mode = (m, field) => text(M._qns_mode_name(m, field));
    BASES = [0, 1, 2, 3].map((b) => ({ option: base(b, BASE_NAME.OPTION), label: base(b, BASE_NAME.LABEL),
      title: base(b, BASE_NAME.TITLE) }));
    MODES = Array.from({ length: M._qns_mode_count() }, (_, m) => {
      const float = M._qns_is_float(m) === 1, title = mode(m, MODE_NAME.TITLE);
      // "bfloat16" keeps its small letter; "unsigned" starts a line. A float
      // format: whether it has a sign and infinities.
      return { option: mode(m, MODE_NAME.OPTION), status: mode(m, MODE_NAME.STATUS), title, float,
        heading: float ? title : cap(title),
        signed: M._qns_format(m, FORMAT.SIGNED) === 1, infinity: M._qns_format(m, FORMAT.SPECIALS) === SPECIALS.IEEE };
    });
    const option = (n) => new Option(n.heading || cap(n.title), n.option);
    $('base').replaceChildren(...BASES.map(option));
    // The integer modes, then the float formats, each under its heading.
    const group = (name, list) => {
      const g = document.createElement('optgroup');
      g.label = name;
      g.append(...list.map(option));
      return g;
    };
    $('mode').replaceChildren(group('Integer', MODES.filter((n) => !n.float)), group('Floating point', MODES.filter((n) => n.float)));
    // The integer modes' cards stand before the first Convert; the float
    // modes' join them as a length has them.
    document.querySelectorAll('#side-view .mode-card').forEach((card, m) => {
      if (!MODES[m].float) card.querySelector('h3').textContent = MODES[m].heading;
    });
  }

  // Written whenever opened: 0x03 names the current length and mode.
  function listErrors(opening) {
    if (!opening && !$('errors-view').open) return;
    const list = $('error-list');
    const entry = (term, line) => {
      const dt = document.createElement('dt');
      dt.textContent = term;
      const dd = document.createElement('dd');
      dd.textContent = line;
      list.append(dt, dd);
    };
    list.textContent = '';
    const mode = setting(MODE), float = isFloat();
    for (let e = 1; e <= 4; ++e) {
      const reason = e === 3 && !float ? WORDS.outOfRange(M._qns_length(LENGTH.BITS), mode) : text(M._qns_error_summary(e));
      const r = float && WORDS.floatRemedy[setting(BASE) === DEC ? 'dec' : 'pattern'][e];
      const remedy = !r ? WORDS.remedy[e] : typeof r === 'function' ? r('', M._qns_length(LENGTH.BITS), MODES[mode].infinity) : r;
      entry(errorName(e), cap(reason) + '. ' + cap(remedy) + '.');
    }
    entry('Error 0xFF', 'An unknown or system error; it has never been seen. Reload the page.');
  }

  function fromAddress() {
    const n = loadAddress();
    showSettings();
    if (n !== null) {
      $('number').value = n;
      convert();  // shown at once; a question it asks waits for its answer
    } else if (onceNote) {
      say(onceNote);
      onceNote = '';
    }
  }

  // Compiled while the page was read: in a browser that unpacks as Chromium
  // does, this answers before the browser first lays the page out.
  QnsModule().then((module) => {
    M = module;
    names();
    wire();
    fromAddress();
    $('app').removeAttribute('aria-busy');
    document.documentElement.dataset.ready = performance.now().toFixed(1);
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', unfold);
    else unfold();
  }, (err) => say('The converter could not start: ' + err, 'error'));
})();
