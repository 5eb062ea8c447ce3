// Text typed into a text field (a phone's keyboard with word prediction, accents composed with
// dead keys or an input method) as the program's keys: each change of the field's text is sent as
// the Backspaces and characters that turn the text sent before into the text now there. A word
// that a keyboard composes letter by letter ("T", "Te", "Tes") thus arrives once, and a word
// that it corrects arrives corrected.
'use strict';

// field: an <input> or <textarea>; send(key) takes a key name ("Backspace", "Enter") or one
// character. Returns reset(text), which puts text in the field as already sent (not while a
// composition is open, whose text the keyboard still owns).
window.ratkoTypedText = function (field, send) {
  var sent = field.value, composing = false;
  ['autocomplete', 'autocorrect', 'autocapitalize'].forEach(function (name) { field.setAttribute(name, 'off'); });
  field.spellcheck = false;

  function sync() {
    var now = field.value;
    if (now === sent) return;
    var before = Array.from(sent), after = Array.from(now), same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) same++;
    for (var i = same; i < before.length; i++) send('Backspace');
    after.slice(same).forEach(function (ch) { send(ch === '\n' || ch === '\r' ? 'Enter' : ch); });
    sent = now;
  }

  field.addEventListener('compositionstart', function () { composing = true; });
  field.addEventListener('compositionend', function () {
    composing = false;
    sync();
  });
  field.addEventListener('input', sync);
  return {
    reset: function (text) {
      if (composing || field.value === text) return false;
      field.value = text;
      sent = text;
      return true;
    },
    composing: function () { return composing; }
  };
};
