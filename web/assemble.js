// Builds the browser edition's two scripts in Node.js, which has what the
// page needs at build time and CMake has not: deflate and SHA-256.
//
//   node assemble.js engine LOADER WASM OUT
//     The engine script: the loader (engine.js) with the module's bytes in
//     it, deflated and in base64. The page inlines it; the Node.js tests load
//     the very same file.
//   node assemble.js page TEMPLATE STYLE ENGINE BOUNDARY FIELDS APP VERSION OUT
//     numeral-studio.html: the template with its style and scripts written
//     into it, so that it needs no other file. The page's own script (app.js
//     with fields.js, boundary.js and what the folded views hold) goes in
//     deflated too, unpacked as the page's last script runs (start.js). The
//     Content-Security-Policy names each inline script and style by its
//     SHA-256, the unpacked script's too, so that the browser runs those and
//     nothing else.
//
// The texts lose their comments and indentation on the way: a third of the
// bytes that the browser would read, hash and scan for nothing.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const vm = require('vm');
const zlib = require('zlib');

const fail = (message) => {
  console.error('assemble.js: ' + message);
  process.exit(1);
};
const read = (file) => fs.readFileSync(file, 'utf8');
// Deflated without zlib's header: what DecompressionStream('deflate-raw')
// and zlib.inflateRawSync read.
const packed = (bytes) => zlib.deflateRawSync(bytes, { level: 9, memLevel: 9 }).toString('base64');
const write = (file, text) => {
  fs.writeFileSync(file + '.new', text);
  fs.renameSync(file + '.new', file);
};

// Whether a "/" after the code so far starts a regular expression rather
// than a division: after an operator, an opening bracket or a keyword.
function regexMayStart(code, last) {
  if (last === '' || '(,=:[!&|?{};+-*%<>~^'.includes(last)) return true;
  const word = /([A-Za-z_$][\w$]*)\s*$/.exec(code.slice(-12));
  return !!word && ['return', 'typeof', 'case', 'do', 'else', 'in', 'of', 'void', 'yield', 'await', 'delete', 'throw',
    'new', 'instanceof'].includes(word[1]);
}

// A script without its comments, each line without its indentation and
// blank lines dropped. Line ends stay (semicolon insertion reads them), as
// does everything inside strings and regular expressions. Compiled after, so
// that a slip here fails the build rather than the page.
function stripScript(source, name) {
  let out = '';
  let i = 0;
  let last = '';  // the last character of code, which tells a regular expression from a division
  const n = source.length;
  while (i < n) {
    const c = source[i];
    if (c === '/' && source[i + 1] === '/') {
      while (i < n && source[i] !== '\n') ++i;
    } else if (c === '/' && source[i + 1] === '*') {
      const end = source.indexOf('*/', i + 2);
      if (end < 0) fail(name + ': a comment is not closed');
      i = end + 2;
    } else if (c === '\'' || c === '"' || c === '`' || (c === '/' && regexMayStart(out, last))) {
      // A string or a regular expression, copied as it stands.
      let j = i + 1;
      let inClass = false;
      while (j < n && (source[j] !== c || inClass)) {
        if (source[j] === '\\') ++j;
        else if (c === '/' && source[j] === '[') inClass = true;
        else if (c === '/' && source[j] === ']') inClass = false;
        else if (source[j] === '\n' && c !== '`') fail(name + ': a string or regular expression runs past its line');
        ++j;
      }
      out += source.slice(i, j + 1);
      last = c;
      i = j + 1;
    } else {
      out += c;
      if (!/\s/.test(c)) last = c;
      ++i;
    }
  }
  const text = out.split('\n').map((line) => line.trim()).filter((line) => line !== '').join('\n') + '\n';
  try {
    new vm.Script(text, { filename: name });
  } catch (e) {
    fail(name + ' after stripping: ' + e.message);
  }
  return text;
}

// Style without comments and indentation.
const stripStyle = (css) => css.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((line) => line.trim())
  .filter((line) => line !== '').join('\n');

// Markup without indentation: a line end still separates words where
// spaces did.
const stripMarkup = (html) => html.split('\n').map((line) => line.trim()).join('\n');

const sha256 = (text) => '\'sha256-' + crypto.createHash('sha256').update(text, 'utf8').digest('base64') + '\'';

// An inline part ends at the first "</script" or "</style": no part may hold one.
function checkInline(name, text) {
  const lower = text.toLowerCase();
  for (const end of ['</script', '</style']) {
    if (lower.includes(end)) fail('the ' + name + ' part contains ' + end);
  }
  return text;
}

function replaceOnce(text, marker, value, where) {
  const at = text.indexOf(marker);
  if (at < 0) fail(where + ' has no ' + marker);
  return text.slice(0, at) + value + text.slice(at + marker.length);
}

function engine([loader, wasm, out]) {
  const script = replaceOnce(read(loader), '\'@WASM@\'', '\'' + packed(fs.readFileSync(wasm)) + '\'', loader);
  write(out, stripScript(script, loader));
}

function page([template, style, engineScript, boundary, fields, app, version, out]) {
  // A browser reads CR LF and CR as LF before it hashes an inline element.
  let html = stripMarkup(read(template).replace(/\r\n?/g, '\n')).replaceAll('@VERSION@', version);
  // What the folded views hold goes with the page's script (QnsFolded),
  // which puts it in once the page is ready; their summaries stay.
  const folded = {};
  html = html.replace(/(<details id="([\w-]+)">\n<summary>[\s\S]*?<\/summary>)([\s\S]*?)(<\/details>)/g,
    (all, head, id, body, end) => {
      folded[id] = body;
      return head + end;
    });
  if (Object.keys(folded).length === 0) fail(template + ' has no folded view');
  // The page's own script: the names of the module's fields, the helpers
  // for texts across its boundary, the folded views and the page's script,
  // as one, unpacked by start.js into a script element of its own.
  const appText = checkInline('app', stripScript(read(fields), fields) + stripScript(read(boundary), boundary) +
    'const QnsFolded = ' + JSON.stringify(folded) + ';\n' + stripScript(read(app), app));
  try {
    new vm.Script(appText, { filename: 'the page\'s script' });
  } catch (e) {
    fail('the page\'s script: ' + e.message);
  }
  const start = stripScript(replaceOnce(read(__dirname + '/start.js'), '\'@APP@\'', '\'' + packed(Buffer.from(appText)) + '\'',
    'start.js'), 'start.js');
  const parts = { STYLE: stripStyle(read(style)), ENGINE: read(engineScript), START: start };
  for (const [name, text] of Object.entries(parts)) {
    html = replaceOnce(html, '/*@' + name + '@*/', checkInline(name.toLowerCase(), text.replace(/\r\n?/g, '\n').trimEnd()),
      template);
  }
  // Every inline script and style by its hash, in the order of the page,
  // the unpacked script's beside them. The policy comes before all of them
  // (a policy in the page applies only to what follows it).
  const hashes = { script: [], style: [] };
  for (const m of html.matchAll(/<(script|style)>([\s\S]*?)<\/\1>/g)) hashes[m[1]].push(sha256(m[2]));
  hashes.script.push(sha256(appText));
  const policyAt = html.indexOf('@SCRIPT_HASHES@');
  if (policyAt < 0 || policyAt > html.search(/<(script|style)>/)) fail('no @SCRIPT_HASHES@ before the first inline part');
  html = html.replace('@SCRIPT_HASHES@', hashes.script.join(' ')).replace('@STYLE_HASHES@', hashes.style.join(' '));
  write(out, html);
  console.log('numeral-studio.html: ' + Buffer.byteLength(html) + ' bytes');
}

const [what, ...args] = process.argv.slice(2);
if (what === 'engine' && args.length === 3) engine(args);
else if (what === 'page' && args.length === 8) page(args);
else fail('usage: assemble.js engine LOADER WASM OUT | page TEMPLATE STYLE ENGINE BOUNDARY FIELDS APP VERSION OUT');
