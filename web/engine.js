// The engine and the controller in WebAssembly (web/bindings.cpp), and what
// starts them. The build writes the module's bytes into this script,
// deflated and in base64, so that the page needs no other file. The module
// imports nothing; QnsModule() gives its exported functions as _qns_...,
// beside HEAPU8, the module's memory, which never grows, so the view stays
// valid: in Node.js (the tests) at once, in a browser as a promise.
'use strict';
// Bytes that the build deflated, from their base64 text: a promise of them
// unpacked. The browser inflates in the microtasks that follow the script
// asking for it, so that what the page's head asks for is there before the
// page's last script runs.
const QnsUnpack = (base64) => {
  const inflate = new DecompressionStream('deflate-raw');
  const writer = inflate.writable.getWriter();
  const quiet = () => {};  // a failure is the reader's to tell
  writer.write(typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))).catch(quiet);
  writer.close().catch(quiet);
  const reader = inflate.readable.getReader(), parts = [];
  const next = ({ done, value }) => {
    if (!done) {
      parts.push(value);
      return reader.read().then(next);
    }
    const bytes = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    return bytes;
  };
  return reader.read().then(next);
};
const QnsModule = ((packed) => {
  const start = (instance) => {
    const exports = instance.exports;
    exports._initialize();  // the static constructors
    const M = { HEAPU8: new Uint8Array(exports.memory.buffer) };
    for (const name of Object.keys(exports)) if (name.startsWith('qns_')) M['_' + name] = exports[name];
    return M;
  };
  if (typeof process === 'object' && process.versions && process.versions.node) {
    const wasm = require('zlib').inflateRawSync(Buffer.from(packed, 'base64'));
    return () => start(new WebAssembly.Instance(new WebAssembly.Module(wasm), {}));
  }
  // Unpacked and compiled while the page is parsed, on the main thread so
  // that the page's last script finds it done: a compile elsewhere would
  // answer only after the browser has finished reading the page.
  const compiled = QnsUnpack(packed).then((wasm) => new WebAssembly.Module(wasm));
  compiled.catch(() => {});  // said when the page asks for the module
  return () => compiled.then((module) => start(new WebAssembly.Instance(module, {})));
})('@WASM@');
if (typeof module !== 'undefined') module.exports = QnsModule;
