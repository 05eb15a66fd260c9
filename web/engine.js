// The engine and the controller in WebAssembly (web/bindings.cpp), and what
// starts them. The build writes the module's bytes into this script as
// base64, so that the page needs no other file. The module imports nothing;
// QnsModule() returns its exported functions as _qns_..., beside HEAPU8, the
// module's memory, which never grows, so the view stays valid.
'use strict';
const QnsModule = ((base64) => () => {
  // Decoded by the browser where it can, many times faster than a loop over
  // atob's text.
  const bytes = typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(base64)
    : typeof Buffer === 'function' ? Buffer.from(base64, 'base64')  // Node.js, for the tests
      : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const exports = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  exports._initialize();  // the static constructors
  const M = { HEAPU8: new Uint8Array(exports.memory.buffer) };
  for (const name of Object.keys(exports)) if (name.startsWith('qns_')) M['_' + name] = exports[name];
  return M;
})('@WASM@');
if (typeof module !== 'undefined') module.exports = QnsModule;
