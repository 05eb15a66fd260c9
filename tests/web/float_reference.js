// The float reference (tests/float_reference.cpp, a native program: MPFR's
// correct rounding, Boost's exact integers) for the module's tests in
// Node.js: the seeded float cases and what each must read as. Requests go
// to the program in one batch and come back one line each (a `cases`
// request: its lines, then "end").
//
// Texts cross as hexadecimal bytes, one byte per character, as the page
// hands texts to its module.
'use strict';
const fs = require('fs');
const { spawnSync } = require('child_process');

// Every float mode, in the order of the module's modes.
const FORMATS = ['f16', 'bf16', 'f32', 'f64', 'f128', 'tf32', 'f80', 'e5m2', 'e4m3', 'e3m2', 'e2m3', 'e2m1', 'e8m0'];

function program() {
  const file = process.env.QNS_FLOAT_REFERENCE;
  if (!file || !fs.existsSync(file)) {
    throw new Error('float reference "' + (file || '') + '" not found: build the native preset first ' +
      '(cmake --preset native && cmake --build --preset native), or set QNS_FLOAT_REFERENCE');
  }
  return file;
}

const hexOf = (text) => (text === '' ? '-' : Buffer.from(text, 'latin1').toString('hex'));
const textOf = (hex) => (hex === '-' ? '' : Buffer.from(hex, 'hex').toString('latin1'));

// Answers to the requests, in order: a line's tab-separated fields each, a
// `cases` request's lines as one array of field arrays.
function ask(requests) {
  if (requests.length === 0) return [];
  const run = spawnSync(program(), [], { input: requests.join('\n') + '\n', encoding: 'latin1', maxBuffer: 1 << 30 });
  if (run.error || run.status !== 0) {
    throw new Error('float reference failed (' + (run.error || 'status ' + run.status) + '): ' + run.stderr);
  }
  const lines = run.stdout.split('\n');
  const answers = [];
  let at = 0;
  for (const r of requests) {
    if (r.startsWith('cases ')) {
      const block = [];
      while (at < lines.length && lines[at] !== 'end') block.push(lines[at++].split('\t'));
      if (lines[at++] !== 'end') throw new Error('float reference: no end after ' + r);
      answers.push(block);
    } else {
      if (at >= lines.length) throw new Error('float reference: no answer to ' + r);
      answers.push(lines[at++].split('\t'));
    }
  }
  return answers;
}

// COUNT seeded cases of each format: { mode, base, text }.
function cases(seed, count) {
  const blocks = ask(FORMATS.map((m) => 'cases ' + m + ' ' + seed + ' ' + count));
  return blocks.flatMap((block, k) => block.map(([base, hex]) => ({ mode: FORMATS[k], base, text: textOf(hex) })));
}

// What each { mode, base, text } reads as: { error } or the reading's fields.
function read(list) {
  return ask(list.map((c) => 'read ' + c.mode + ' ' + c.base + ' ' + hexOf(c.text))).map((f) => {
    if (f[0] === 'error') return { error: Number(f[1]) };
    if (f[0] !== 'ok' || f.length !== 11) throw new Error('float reference: answer ' + f.join(' '));
    const [, pattern, shortest, exact, rounding, cls, sign, exponent, fraction, nan, payload] = f;
    return {
      error: 0, pattern, shortest, exact, rounded: rounding === 'rounded', cls, sign: Number(sign),
      exponent: Number(exponent), fraction, nan, payload: payload === '-' ? '' : payload,
    };
  });
}

// The limits of each format, by mode name.
function ranges() {
  const out = {};
  ask(FORMATS.map((m) => 'ranges ' + m)).forEach((f, k) => {
    // ("-": a format without subnormals has no least subnormal value.)
    out[FORMATS[k]] = { texts: f.slice(0, 6).map((t) => (t === '-' ? '' : t)), precision: f.slice(6, 9).map(Number) };
  });
  return out;
}

module.exports = { FORMATS, cases, read, ranges };
