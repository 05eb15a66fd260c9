// The page's own script (app.js), which the build stores deflated: unpacked
// in the microtasks after this, the page's last script, and run as a script
// element of its own, which the page's policy names by its hash.
'use strict';
QnsUnpack('@APP@').then((bytes) => {
  const script = document.createElement('script');
  script.textContent = new TextDecoder().decode(bytes);
  document.body.append(script);
}, (err) => {
  const message = document.getElementById('message');
  message.className = 'msg error';
  message.textContent = 'The page could not start: ' + err;
});
