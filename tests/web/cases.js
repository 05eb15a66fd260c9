// Seeded random cases for the browser edition's tests: settings at every
// length from 1 to 4096, most of them at the edges of a word, a number box
// text of up to a few characters past what the number box reads, and the
// answers to the questions. What each must show comes from the tests'
// integer model (reference.js), not from here.
'use strict';

const DIGITS = { dec: '0123456789', bin: '01', oct: '01234567', hex: '0123456789abcdefABCDEF' };
const RADIX = { dec: 10, bin: 2, oct: 8, hex: 16 };
const PREFIXES = { dec: [''], bin: ['0b', '0B'], oct: ['0o', '0O'], hex: ['0x', '0X'] };

// Digit separators between some digits, as a programmer groups them.
function separate(next, digits) {
  const sep = "_'"[next(2)];
  const step = [1, 3, 4, 8][next(4)];
  let out = '';
  for (let i = 0; i < digits.length; ++i) {
    if (i > 0 && (digits.length - i) % step === 0) out += sep;
    out += digits[i];
  }
  return out;
}

// Seeded random numbers (mulberry32), so that every run checks the same cases.
function rng(seed) {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % n);
  };
}

const WORDS = [32, 64, 128, 256, 512, 1024, 2048, 4096];

// A length: at 32 and 64 half the time (the lengths used most), else in any
// word; mostly at the word's edges, just above the word below it and at or
// just under the word itself, where a rule that has one word wrong fails.
function randomLength(next) {
  const k = next(2) ? next(2) : next(WORDS.length);
  const word = WORDS[k], low = k ? word / 2 + 1 : 1;
  return [low, low + 1, word - 1, word, low + next(word - low + 1)][next(5)];
}

// A random case: mostly values near a power of two up to the length's word
// and a little past it, written in the base (now and then in another, most
// often with its prefix), some with signs, prefixes, digit separators,
// stray characters and separators, leading zeros past what the number box
// reads, or random digits; bytes swapped now and then.
function randomCase(next) {
  const base = ['dec', 'bin', 'oct', 'hex'][next(4)];
  const len = randomLength(next);
  const word = len <= 32 ? 32 : 2 ** Math.ceil(Math.log2(len));
  const s = { base, mode: ['unsigned', 'ones', 'twos'][next(3)], len, prefix: next(3) === 0, lower: next(3) === 0,
    swap: next(5) === 0, wrap: next(6) === 0 };
  const box = word + 16;  // what the number box reads
  const written = next(5) === 0 ? ['dec', 'bin', 'oct', 'hex'][next(4)] : base;
  const pool = DIGITS[written];
  let t = '';
  const kind = next(10);
  if (kind < 6) {
    const bits = [len - 1, len, word - 1, word, word + 1, next(word + 3)][next(6)];
    let v = (1n << BigInt(Math.max(0, bits))) + BigInt(next(5)) - 2n;
    if (v < 0n) v = 0n;
    t = v.toString(RADIX[written]);
    if (next(2)) t = t.toUpperCase();
    if (next(5) === 0) t = '0'.repeat(next(4) ? next(20) : next(Math.max(1, box + 10 - t.length))) + t;
  } else {
    for (let i = next(6) ? next(14) : next(box + 2); i > 0; --i) t += pool[next(pool.length)];
  }
  if (next(5) === 0) t = separate(next, t);
  const prefix = written !== base || next(4) === 0 ? PREFIXES[written][next(PREFIXES[written].length)] : '';
  const sign = next(4) === 0 ? ['-', '+'][next(2)] : '';
  t = next(4) ? sign + prefix + t : prefix + sign + t;
  if (next(6) === 0) {
    const stray = " .,xzG-+9\u00e9_'";
    const at = next(t.length + 1);
    t = t.slice(0, at) + stray[next(stray.length)] + t.slice(at);
  }
  if (next(25) === 0) t = '';
  const answers = ['Y', 'N', 'C'][next(3)] + ['Y', 'N', 'C'][next(3)] + 'Y';
  return { settings: s, text: t, answers };
}

module.exports = { rng, randomCase };
