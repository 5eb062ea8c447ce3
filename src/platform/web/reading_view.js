// The reading view of the page: the program's own description of each moment (ratko.moment, from
// the program through the web backend) presented for narrow screens, large text and screen
// readers. Text wraps to the window; the claims have large mark buttons; the keys of the moment
// are buttons and a prompt is a text field; the current claim has the focus and what changes is
// announced in one polite live region. Every key it sends is a key that the program takes on the
// 80 x 25 screen too, so the answers, files and documents are those of the screen.
//
// The view is shown when the 80 x 25 screen would be under a readable size (a phone held upright,
// a narrow window, a high zoom) and whenever the user chooses it; the choice is kept.
'use strict';

(function () {
  var SHIFT = 1;
  var SMALLEST_SCREEN_FONT = 9;  // CSS px: an 80 x 25 screen smaller than this is not for reading
  var CHOICE_KEY = 'ratko-view';

  var WORDS = {
    fi: {claim: 'Väite', answer: 'Vastaus', given: 'Vastasit', correct: 'Oikea vastaus', wrong: 'Väärä vastaus',
      shown: 'Oikea vastaus ja selitys', marks: {'+': 'oikea', '-': 'virheellinen', '?': 'ei vastausta', 'X': 'valittu'},
      yes: {K: 'Kyllä', E: 'Ei'}, reading: 'Lukunäkymä', screen: '80 × 25 -näkymä', keys: 'Näppäimet',
      controls: 'F6: painikkeisiin ja takaisin', send: 'Valmis', reference: 'viite'},
    sv: {claim: 'Påstående', answer: 'Svar', given: 'Du svarade', correct: 'Rätt svar', wrong: 'Fel svar',
      shown: 'Rätt svar och förklaring', marks: {'+': 'riktigt', '-': 'felaktigt', '?': 'inget svar', 'X': 'vald'},
      yes: {J: 'Ja', N: 'Nej'}, reading: 'Läsvy', screen: '80 × 25-vy', keys: 'Tangenter',
      controls: 'F6: till knapparna och tillbaka', send: 'Klar', reference: 'referens'}
  };
  // The names of the keys on the program's key-help lines, as the page's key events.
  var KEY_HELP_NAMES = {Enter: ['Enter'], Esc: ['Escape'], ESC: ['Escape'], PgDn: ['PageDown'], PgUp: ['PageUp'],
    F10: ['F10'], TAB: ['Tab'], 'Shift-TAB': ['Tab', SHIFT]};
  var MARK_GLYPHS = {'+': '+', '-': '−', '?': '?', 'X': 'X'};

  var body = document.body;
  var words = WORDS.fi;
  var moment = null, shape = null;
  var choice = null;
  try { choice = localStorage.getItem(CHOICE_KEY); } catch (e) { /* no storage: the view follows the window */ }

  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    for (var name in attrs || {}) {
      if (name === 'className') e.className = attrs[name];
      else e.setAttribute(name, attrs[name]);
    }
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---- the parts of the page ----

  var content = el('section', {id: 'reading', 'aria-labelledby': 'reading-heading'});
  var ask = el('div', {id: 'reading-ask'});
  var said = el('div', {id: 'reading-said', className: 'visually-hidden', 'aria-live': 'polite'});
  var main = document.getElementById('ratko');
  var screenEl = document.getElementById('screen');
  main.insertBefore(content, screenEl);
  main.appendChild(ask);
  main.appendChild(said);

  // Like the key row, the switch answers once the program runs (page.js).
  var switchButton = el('button', {id: 'view-switch', type: 'button', 'aria-pressed': 'false', disabled: ''});
  var hint = el('span', {id: 'controls-hint'});
  var keyRow = document.getElementById('keys');
  keyRow.appendChild(switchButton);
  keyRow.appendChild(hint);

  var input = el('input', {id: 'reading-input', type: 'text', enterkeyhint: 'done'});
  var typed = window.ratkoTypedText(input, function (key) { sendKey(key); });

  function sendKey(key, modifiers) {
    if (window.ratko && window.ratko.pushKey) window.ratko.pushKey(key, modifiers || 0);
  }

  // ---- which view ----

  // The font size (CSS px) at which the 80 x 25 screen would fill the window, as page.js fits it.
  // The height is the tallest seen at the window's width: a phone's keyboard that takes part of the
  // window while a prompt is answered does not change the view.
  var probe = null, tallest = {};
  function screenFontSize() {
    if (!probe) {
      var box = el('div', {'aria-hidden': 'true'});
      box.style.cssText = 'position:absolute;width:0;height:0;overflow:hidden;visibility:hidden';
      probe = el('span', {className: 'cells'}, '\u2588'.repeat(80));
      probe.style.cssText = 'font-size:100px;line-height:normal';
      box.appendChild(probe);
      body.appendChild(box);
    }
    var rect = probe.getBoundingClientRect();
    if (!rect.width) return Infinity;
    var around = 80;  // the key row and the status lines below the screen
    tallest[innerWidth] = Math.max(tallest[innerWidth] || 0, innerHeight);
    return Math.min((innerWidth - 8) / (rect.width / 100), (tallest[innerWidth] - around) / (25 * rect.height / 100));
  }

  function readingWanted() {
    return choice ? choice === 'reading' : screenFontSize() < SMALLEST_SCREEN_FONT;
  }

  function applyView() {
    var reading = readingWanted();
    body.classList.toggle('keyboard-up', (tallest[innerWidth] || 0) - innerHeight > 120);
    if (reading === body.classList.contains('reading')) return;
    body.classList.toggle('reading', reading);
    screenEl.setAttribute('aria-hidden', reading ? 'true' : 'false');
    labelSwitch();
    fitHeight();
    if (!reading && window.ratko && window.ratko.fit) window.ratko.fit();
    if (moment) render(moment, true);
  }

  function labelSwitch() {
    var reading = body.classList.contains('reading');
    switchButton.textContent = words.reading;
    switchButton.setAttribute('aria-pressed', reading ? 'true' : 'false');
    switchButton.title = reading ? words.screen : words.reading;
    hint.textContent = words.controls;
  }

  switchButton.addEventListener('click', function () {
    choice = body.classList.contains('reading') ? 'screen' : 'reading';
    try { localStorage.setItem(CHOICE_KEY, choice); } catch (e) { /* kept for this page only */ }
    applyView();
    focusMoment(true);
  });

  // The view fills what the window shows, also when a phone's keyboard covers part of it.
  function fitHeight() {
    var vv = window.visualViewport;
    main.style.height = body.classList.contains('reading') && vv ? vv.height + 'px' : '';
  }
  window.addEventListener('resize', applyView);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitHeight);

  // ---- the keys of a moment ----

  // The buttons of the question's answer keys: a letter or digit as it is, Esc by name; the yes/no
  // keys with their words.
  function answerKeys(keys) {
    var out = [];
    Array.from(keys || '').forEach(function (ch) {
      if (ch === '\u001b') out.push({key: 'Escape', name: 'Esc', label: ''});
      else if (ch >= ' ') out.push({key: ch, name: ch, label: (words.yes[ch] && yesNo(keys)) ? words.yes[ch] : ''});
    });
    return out;
  }
  function yesNo(keys) { return keys === 'KE\u001b' || keys === 'JN\u001b'; }

  function keyButton(spec, cls) {
    var b = el('button', {type: 'button', className: cls || 'key'});
    b.appendChild(el('span', {className: 'key-name'}, spec.name));
    if (spec.label) b.appendChild(el('span', {className: 'key-label'}, spec.label));
    b.dataset.key = spec.key;
    if (spec.modifiers) b.dataset.modifiers = spec.modifiers;
    return b;
  }

  function helpKeys(items) {
    var out = [], labels = {};
    items.forEach(function (item) {
      if (item.kind !== 'key') return;
      var event = KEY_HELP_NAMES[item.key];
      // TAB beside Enter does the same: one button for the two.
      if (!event || labels[item.text]) return;
      labels[item.text] = true;
      out.push({key: event[0], modifiers: event[1] || 0, name: item.key, label: item.text || ''});
    });
    return out;
  }

  // ---- the moment as a page ----

  function markLabel(mark) { return words.marks[mark] || mark; }

  // The entries the program's cursor walks on a page: its claims and the stems between them.
  function pageEntries(items) {
    var entries = [], first = -1, last = -1;
    items.forEach(function (item, i) {
      if (item.kind === 'claim') {
        if (first < 0) first = i;
        last = i;
      }
    });
    items.forEach(function (item, i) {
      if (i >= first && i <= last && (item.kind === 'claim' || item.kind === 'stem')) entries.push(i);
    });
    return entries;
  }

  function claimName(item, number, count) {
    return words.claim + ' ' + number + '/' + count + ': ' + item.text + ' ' + words.answer + ': ' + (item.mark || '?');
  }

  // A key that the item's kind and text fix: a page keeps its shape while marks and the cursor move.
  function shapeOf(m) {
    return m.kind + '|' + m.items.map(function (item) {
      if (item.kind === 'prompt') return 'prompt:' + item.text;
      if (item.kind === 'claim' || item.kind === 'stem') return item.kind + ':' + item.detail + ':' + item.text;
      return item.kind + ':' + (item.key || '') + ':' + item.text + ':' + (item.detail || '') + ':' + (item.mark || '');
    }).join('\n');
  }

  function decorative(text) { return !/[0-9A-Za-z\u00c0-\u024f]/.test(text); }

  // Guidance lines that continue the line above (a long line, then one that begins in lower case,
  // a digit or a bracket) are one paragraph.
  function paragraphs(lines) {
    var out = [];
    lines.forEach(function (line, i) {
      var previous = i > 0 ? lines[i - 1] : '';
      if (out.length && line && previous.length > 55 && /^[a-zåäö0-9(]/.test(line)) out[out.length - 1] += ' ' + line;
      else if (line) out.push(line);
    });
    return out;
  }

  function build(m) {
    content.textContent = '';
    ask.textContent = '';
    var headingText = '';
    var heading = el('h1', {id: 'reading-heading', tabindex: '-1'});
    content.appendChild(heading);
    var items = m.items;
    var page = m.kind === 'page', feedback = m.kind === 'feedback';
    var entries = page ? pageEntries(items) : [];
    var claims = items.filter(function (item) { return item.kind === 'claim'; }).length;
    var claimNumber = 0, marks = '+-?';
    var list = null, guidance = [];
    items.forEach(function (item, i) {
      // Results and choices next to each other share one list.
      if (list && item.kind !== (list.className === 'results' ? 'result' : 'choice')) list = null;
      switch (item.kind) {
        case 'heading':
          if (!headingText) {
            headingText = item.text;
            heading.textContent = item.text;
            if (item.key) marks = item.key;
          } else {
            content.appendChild(el('h2', {}, item.text));
          }
          break;
        case 'stem': {
          var stem = el('p', {className: 'stem'}, item.text);
          if (page && entries.indexOf(i) >= 0) {
            stem.tabIndex = -1;
            stem.dataset.entry = entries.indexOf(i);
          }
          content.appendChild(stem);
          break;
        }
        case 'claim': {
          claimNumber++;
          content.appendChild(claimCard(item, claimNumber, claims, page ? entries.indexOf(i) : -1, page ? marks : ''));
          break;
        }
        case 'verdict':
          content.appendChild(el('p', {className: 'verdict'}, words.given + ' ' + MARK_GLYPHS[item.mark] + ' (' +
            markLabel(item.mark) + ')'));
          break;
        case 'correct':
          content.appendChild(el('p', {className: 'correct'}, words.correct + ' ' + MARK_GLYPHS[item.mark] +
            ' (' + markLabel(item.mark) + ')'));
          break;
        case 'explanation':
          content.appendChild(el('p', {className: 'explanation'}, item.text));
          break;
        case 'result': {
          if (!list) {
            list = el('dl', {className: 'results'});
            content.appendChild(list);
          }
          var result = el('div', {className: 'result'});
          result.appendChild(el('dt', {}, item.text));
          result.appendChild(el('dd', {}, item.detail));
          list.appendChild(result);
          break;
        }
        case 'choice': {
          if (!list) {
            list = el('div', {className: 'choices', role: 'group', 'aria-labelledby': 'reading-heading'});
            content.appendChild(list);
          }
          list.appendChild(keyButton({key: item.key, name: item.key, label: item.text}, 'choice'));
          break;
        }
        case 'text':
          if (m.kind === 'guidance') guidance.push(item.text);
          else if (!decorative(item.text)) content.appendChild(el('p', {className: m.kind === 'load' ? 'report' : 'line'}, item.text));
          break;
        case 'notice':
          ask.appendChild(el('p', {className: 'notice'}, item.text));
          break;
        case 'question': {
          ask.appendChild(el('p', {className: 'question', id: 'reading-question', tabindex: '-1'}, item.text));
          var answers = el('div', {className: 'answers', role: 'group', 'aria-labelledby': 'reading-question'});
          var chosen = items.some(function (other) { return other.kind === 'choice'; });
          answerKeys(item.key).forEach(function (spec) {
            // The keys of the choices above are their buttons.
            if (chosen && spec.key !== 'Escape') return;
            answers.appendChild(keyButton(spec, 'key answer'));
          });
          if (answers.childNodes.length) ask.appendChild(answers);
          break;
        }
        case 'prompt': {
          var label = el('label', {for: 'reading-input', className: 'question'}, item.text);
          var row = el('div', {className: 'prompt'});
          row.appendChild(input);
          row.appendChild(keyButton({key: 'Enter', name: 'Enter', label: words.send}, 'key answer'));
          row.appendChild(keyButton({key: 'Escape', name: 'Esc', label: ''}, 'key answer'));
          ask.appendChild(label);
          ask.appendChild(row);
          typed.reset(item.detail || '');
          break;
        }
      }
    });
    if (guidance.length) paragraphs(guidance).forEach(function (text) { content.appendChild(el('p', {className: 'line'}, text)); });
    if (!headingText && feedback) {
      heading.textContent = items.some(function (item) { return item.kind === 'verdict'; }) ? words.wrong : words.shown;
    }
    // A dialogue has no title of its own: the section is named after the program.
    if (!heading.textContent) {
      content.removeChild(heading);
      content.removeAttribute('aria-labelledby');
      content.setAttribute('aria-label', 'ratko');
    } else {
      content.setAttribute('aria-labelledby', 'reading-heading');
      content.removeAttribute('aria-label');
    }
    var keys = helpKeys(items);
    if (keys.length) {
      var row2 = el('div', {className: 'keys', role: 'group', 'aria-label': words.keys});
      keys.forEach(function (spec) { row2.appendChild(keyButton(spec)); });
      ask.appendChild(row2);
    }
  }

  function claimCard(item, number, count, entry, marks) {
    var card = el('div', {className: 'claim', role: 'group', tabindex: '-1'});
    var head = el('div', {className: 'claim-head', 'aria-hidden': 'true'});
    head.appendChild(el('span', {className: 'claim-number'}, entry >= 0 ? words.claim + ' ' + number + '/' + count : words.claim));
    if (item.detail) head.appendChild(el('span', {className: 'reference'}, words.reference + ' ' + item.detail));
    card.appendChild(head);
    card.appendChild(el('p', {className: 'claim-text', 'aria-hidden': 'true'}, item.text));
    card.dataset.number = number;
    card.dataset.count = count;
    if (entry >= 0) {
      card.dataset.entry = entry;
      var group = el('div', {className: 'marks', role: 'group', 'aria-label': words.answer});
      Array.from(marks).forEach(function (mark) {
        var b = el('button', {type: 'button', className: 'mark', 'aria-pressed': 'false'}, MARK_GLYPHS[mark]);
        b.setAttribute('aria-label', markLabel(mark) + ' (' + mark + ')');
        b.dataset.mark = mark;
        group.appendChild(b);
      });
      card.appendChild(group);
    }
    updateCard(card, item);
    return card;
  }

  function updateCard(card, item) {
    // On a feedback page the box shows the correct answer, which is said below the claim.
    card.setAttribute('aria-label', card.dataset.entry === undefined ? words.claim + ': ' + item.text :
      claimName(item, card.dataset.number, card.dataset.count));
    card.classList.toggle('current', !!item.current);
    if (item.current) card.setAttribute('aria-current', 'true');
    else card.removeAttribute('aria-current');
    Array.prototype.forEach.call(card.querySelectorAll('.mark'), function (b) {
      b.setAttribute('aria-pressed', b.dataset.mark === (item.mark || '?') ? 'true' : 'false');
    });
  }

  // The same page with new marks, a moved cursor or more typed text: the elements stay (and with
  // them the focus), their states change.
  function update(m) {
    var cards = content.querySelectorAll('.claim');
    var n = 0;
    m.items.forEach(function (item) {
      if (item.kind === 'claim' && cards[n]) updateCard(cards[n++], item);
    });
    var entries = pageEntries(m.items);
    Array.prototype.forEach.call(content.querySelectorAll('.stem[data-entry]'), function (stem) {
      var item = m.items[entries[Number(stem.dataset.entry)]];
      stem.classList.toggle('current', !!(item && item.current));
    });
    // The field follows the program's text once the program has taken every key typed (a key
    // past the prompt's room beeps and is not taken).
    var prompt = m.items.filter(function (item) { return item.kind === 'prompt'; })[0];
    if (prompt && window.ratko && window.ratko.keysQueued && !window.ratko.keysQueued()) typed.reset(prompt.detail || '');
  }

  // ---- what is said ----

  var lastSaid = '';
  function announce(text) {
    text = text.trim();
    if (!text || text === lastSaid) return;
    lastSaid = text;
    said.textContent = text;
  }

  function texts(m, kind) {
    return m.items.filter(function (item) { return item.kind === kind; }).map(function (item) { return item.text; });
  }

  function sameItem(a, b) {
    return a.kind === b.kind && a.text === b.text && (a.detail || '') === (b.detail || '') && a.mark === b.mark;
  }

  // What a moment adds to the one before it, in words: all of a new screen (another kind, title
  // or claim), else the items that were not there. The claims of a page are not read out: the
  // current one has the focus, and a mark that changed is said.
  function news(m, before) {
    var out = [];
    var heading = texts(m, 'heading')[0] || '';
    var fresh = !before || before.kind !== m.kind || heading !== (texts(before, 'heading')[0] || '') ||
      (m.kind === 'feedback' && texts(m, 'claim')[0] !== texts(before, 'claim')[0]);
    if (fresh) out.push(heading);
    if (m.kind === 'page' && before && before.kind === 'page') {
      var old = before.items.filter(function (item) { return item.kind === 'claim'; });
      var claims = m.items.filter(function (item) { return item.kind === 'claim'; });
      claims.forEach(function (item, i) {
        if (old[i] && old[i].text === item.text && old[i].mark !== item.mark) {
          out.push(words.claim + ' ' + (i + 1) + '/' + claims.length + ': ' + words.answer + ' ' + (item.mark || '?'));
        }
      });
    }
    m.items.forEach(function (item) {
      if (!fresh && before.items.some(function (b) { return sameItem(b, item); })) return;
      switch (item.kind) {
        case 'verdict':
          out.push(words.wrong + '. ' + words.given + ' ' + item.mark + '.');
          break;
        case 'correct':
          out.push(words.correct + ' ' + item.mark + '.');
          break;
        case 'explanation':
        case 'stem':
          out.push(item.text);
          break;
        case 'claim':
          if (m.kind === 'feedback') out.push(words.claim + ': ' + item.text);
          break;
        case 'result':
          out.push(item.text + ': ' + item.detail + '.');
          break;
        case 'notice':
          out.push(item.text);
          break;
        case 'text':
          if (m.kind !== 'guidance' && !decorative(item.text)) out.push(item.text);
          break;
        case 'question':
          out.push(item.text);
          break;
        case 'prompt':
          // What is typed is not said again letter by letter.
          if (!before || !before.items.some(function (b) { return b.kind === 'prompt' && b.text === item.text; })) {
            out.push(item.text);
          }
          break;
      }
    });
    return out;
  }

  // ---- focus ----

  function focusMoment(force) {
    if (!body.classList.contains('reading')) return false;
    // The current claim, a prompt's field, else the title or the question, which a screen reader
    // reads out before the buttons below them.
    var target = content.querySelector('.claim.current, .stem.current') || ask.querySelector('#reading-input') ||
      content.querySelector('#reading-heading') || ask.querySelector('#reading-question') || ask.querySelector('button');
    // Nothing said yet (or nothing to act on): the focus stays off the keyboard's hidden field.
    if (!target) return true;
    if (!target) return false;
    if (force || document.activeElement !== target) {
      target.focus({preventScroll: true});
      // On the page's first entry the title and the stem above it stay in sight if the entry does.
      if (target === content.querySelector('[data-entry]')) {
        content.scrollTop = 0;
        if (target.getBoundingClientRect().bottom > content.getBoundingClientRect().bottom) target.scrollIntoView({block: 'start'});
      } else {
        target.scrollIntoView({block: 'nearest'});
      }
    }
    return true;
  }

  function render(m, rebuild) {
    var newShape = shapeOf(m);
    var before = moment;
    var current = before && content.querySelector('.claim.current, .stem.current');
    if (rebuild || newShape !== shape) {
      build(m);
      shape = newShape;
      focusMoment(true);
    } else {
      update(m);
      var now = content.querySelector('.claim.current, .stem.current');
      if (now && now !== current) focusMoment(true);
    }
  }

  // ---- keys and taps ----

  // A tap on a claim's mark: the cursor walks to the claim (Tab, Shift+Tab within the page), then
  // the mark is typed.
  function walkTo(entry) {
    if (!moment || moment.kind !== 'page') return;
    var entries = pageEntries(moment.items);
    var at = -1;
    entries.forEach(function (index, e) { if (moment.items[index].current) at = e; });
    if (at < 0) return;
    for (; at < entry; at++) sendKey('Tab');
    for (; at > entry; at--) sendKey('Tab', SHIFT);
  }

  function onActivate(e) {
    var target = e.target.closest('button, .claim, .stem[data-entry]');
    if (!target || !(content.contains(target) || ask.contains(target))) return;
    var card = target.closest('[data-entry]');
    if (target.dataset.mark) {
      walkTo(Number(card.dataset.entry));
      sendKey(target.dataset.mark);
    } else if (target.dataset.key) {
      sendKey(target.dataset.key, Number(target.dataset.modifiers || 0));
    } else if (card) {
      walkTo(Number(card.dataset.entry));
    }
  }
  content.addEventListener('click', onActivate);
  ask.addEventListener('click', onActivate);

  function isControl(target) {
    return target && target !== input && /^(BUTTON|A|INPUT|SELECT|TEXTAREA|LABEL|SUMMARY)$/.test(target.tagName) &&
      target.id !== 'typing';
  }

  // F6 goes from the program's keys to the page's controls and back.
  function toggleControls() {
    var inControls = keyRow.contains(document.activeElement) || document.getElementById('files').contains(document.activeElement) ||
      document.getElementById('status').contains(document.activeElement);
    if (inControls) {
      if (!focusMoment(true)) document.getElementById('typing').focus({preventScroll: true});
    } else {
      var first = Array.prototype.filter.call(keyRow.querySelectorAll('button, input'), function (c) {
        return c.offsetParent !== null || c.id === 'open';
      })[0];
      (first || switchButton).focus();
    }
  }

  window.ratkoReading = {
    show: function (m) {
      var before = moment;
      moment = m;
      var language = m.language || 'fi';
      document.documentElement.lang = language;
      if (WORDS[language] !== words) {
        words = WORDS[language];
        labelSwitch();
        shape = null;
      }
      render(m, false);
      announce(news(m, before).join(' '));
    },
    // Whether the page leaves the key event to the browser or to the reading view (then the
    // program does not get it from page.js).
    ownsKey: function (e) {
      if (e.key === 'F6') {
        e.preventDefault();
        toggleControls();
        return true;
      }
      var reading = body.classList.contains('reading');
      if (e.target === input) {
        if (e.key === 'Enter' || e.key === 'Escape') {
          e.preventDefault();
          sendKey(e.key);
        }
        return true;
      }
      if (isControl(e.target) && (e.key === 'Tab' || e.key === 'Enter' || e.key === ' ')) return true;
      return reading && e.key === 'Tab';
    },
    // Puts the focus where the reading view wants it; false when the view is not shown.
    focus: function () { return focusMoment(false); }
  };

  labelSwitch();
  applyView();
}());
