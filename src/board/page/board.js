// The ward board: fetches the snapshot every few seconds and draws the rooms by station.
// Everything is built with DOM calls and classes, since the page allows no inline script or
// style (Content-Security-Policy: default-src 'self'). After the first drawing an update
// touches only the tiles whose state, mark or time changed.
'use strict';

// Each state's word on a tile, its longer name in the summary, and its symbol.
const STATES = {
  waiting: { word: 'Waiting', name: 'Waiting for cleaning', symbol: '\u25F7' },
  ready: { word: 'Ready', name: 'Cleaned and ready', symbol: '\u2713' },
  occupied: { word: 'Occupied', name: 'Occupied', symbol: '\u25CF' },
  defective: { word: 'Defective', name: 'Defective', symbol: '\u26A0' },
  onhold: { word: 'On hold', name: 'On hold', symbol: '\u2016' },
  closed: { word: 'Closed', name: 'Closed', symbol: '\u2715' },
  inactive: { word: 'Inactive', name: 'Inactive', symbol: '\u25CB' },
};
const ORDER = ['waiting', 'ready', 'occupied', 'defective', 'onhold', 'closed', 'inactive'];
const OVERDUE_MARK = '\u25B2 Overdue';
// The smallest type a wall display uses (state symbols 24 px high), and the largest.
const SMALLEST = 16;
const LARGEST = 72;
const PAGE_SECONDS = 15;
const QUEUE_SHOWN = 12;

let board = null;        // the last snapshot that arrived
let receivedAt = 0;      // when it arrived, by this browser's clock
let refreshMs = 3000;
let timer = 0;
let stale = false;
let chosen = new Set(new URLSearchParams(location.search).getAll('station'));
let shapeKey = null;     // which rooms are drawn, in which stations: a change redraws them all
const tiles = new Map(); // room number -> { node, parts, state, overdue, since, station }
const stationOrder = new Map(); // station -> the room numbers in the order drawn
let stationNames = [];
let pages = 1;
let page = 0;
let pageTimer = 0;

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// Minutes a room has been in its state: the seconds the server counted on the database's
// clock, plus the snapshot's age on this browser's clock, so no clock or zone but the
// database's enters it.
function minutesIn(room) {
  if (room.seconds === null || room.seconds === undefined) return null;
  return Math.max(0, (room.seconds * 1000 + (Date.now() - receivedAt)) / 60000);
}

function duration(minutes) {
  if (minutes === null) return '';
  if (minutes < 1) return 'under 1 min';
  const m = Math.floor(minutes);
  if (m < 60) return m + ' min';
  const h = Math.floor(m / 60);
  if (h < 48) return h + ' h ' + (m % 60) + ' m';
  return Math.floor(h / 24) + ' d ' + (h % 24) + ' h';
}

function clock(iso) {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? '' : d.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });
}

function isOverdue(room, minutes) {
  return room.state === 'waiting' && minutes !== null && minutes > board.waitingTargetMinutes;
}

function shown(rooms) {
  return chosen.size === 0 ? rooms : rooms.filter((r) => chosen.has(r.station));
}

function newTile(room) {
  const node = el('article', 'tile');
  node.dataset.room = room.room;
  const head = el('div', 'head');
  const number = el('div', 'room', room.room);
  number.dataset.len = String(Math.min(7, Math.max(3, room.room.length)));
  const symbol = el('span', 'symbol');
  symbol.setAttribute('aria-hidden', 'true');
  head.append(number, symbol);
  const word = el('div', 'word');
  const since = el('div', 'since');
  node.append(head, word, since);
  return { node, symbol, word, since, key: '', text: null };
}

// Brings one tile to its room's state; untouched when nothing changed.
function updateTile(entry, room) {
  const minutes = minutesIn(room);
  const overdue = isOverdue(room, minutes);
  const key = room.state + (overdue ? '!' : '');
  if (entry.key !== key) {
    const info = STATES[room.state] || { word: room.state, name: room.state, symbol: '?' };
    entry.node.className = 'tile s-' + room.state + (overdue ? ' overdue' : '');
    entry.node.dataset.state = room.state;
    entry.node.title = info.name;
    entry.symbol.textContent = info.symbol;
    entry.word.textContent = overdue ? OVERDUE_MARK : info.word;
    entry.key = key;
  }
  const text = duration(minutes);
  if (entry.text !== text) {
    entry.since.textContent = text;
    entry.text = text;
  }
  return minutes;
}

// Waiting rooms first, the longest waiting first; then the rest in the server's order.
function ordered(rooms, minutes) {
  const waiting = rooms.filter((r) => r.state === 'waiting')
    .sort((a, b) => (minutes.get(b.room) ?? -1) - (minutes.get(a.room) ?? -1));
  return waiting.concat(rooms.filter((r) => r.state !== 'waiting'));
}

function buildStations(rooms) {
  tiles.clear();
  stationOrder.clear();
  const sections = [];
  let current = null;
  for (const room of rooms) {
    if (!current || current.name !== room.station) {
      const section = el('section', 'station');
      section.setAttribute('aria-label', room.station || 'No station');
      const head = el('h2', '', room.station || 'No station');
      const count = el('span', 'station-count');
      head.append(count);
      const grid = el('div', 'tiles');
      section.append(head, grid);
      current = { name: room.station, section, count, grid };
      sections.push(current);
    }
    const entry = newTile(room);
    entry.grid = current.grid;
    entry.count = current.count;
    tiles.set(room.room, entry);
  }
  document.getElementById('board').replaceChildren(...sections.map((s) => s.section));
}

function updateSummary(rooms) {
  const counts = {};
  for (const room of rooms) counts[room.state] = (counts[room.state] || 0) + 1;
  const summary = document.getElementById('summary');
  if (summary.children.length !== ORDER.length) {
    summary.replaceChildren();
    for (const key of ORDER) {
      const item = el('li', 'count s-' + key);
      const symbol = el('span', 'symbol', STATES[key].symbol);
      symbol.setAttribute('aria-hidden', 'true');
      item.append(symbol, el('span', 'word', STATES[key].name), el('strong', 'number', '0'));
      summary.append(item);
    }
  }
  ORDER.forEach((key, i) => {
    const number = summary.children[i].lastChild;
    const text = String(counts[key] || 0);
    if (number.textContent !== text) number.textContent = text;
  });
}

function updateQueue(waiting, minutes) {
  const items = waiting.slice(0, QUEUE_SHOWN).map((room) => {
    const m = minutes.get(room.room);
    return { room, overdue: isOverdue(room, m), text: duration(m) };
  });
  const key = items.map((i) => i.room.room + '|' + i.text + '|' + i.overdue).join(',') + '+' + waiting.length;
  const queue = document.getElementById('queue');
  queue.hidden = waiting.length === 0;
  if (queue.dataset.key === key) return;
  queue.dataset.key = key;
  const list = document.getElementById('queue-list');
  list.replaceChildren();
  for (const item of items) {
    const li = el('li', item.overdue ? 'overdue' : '');
    li.append(el('strong', 'room', item.room.room), el('span', 'where', item.room.station), el('span', 'since', item.text));
    if (item.overdue) li.append(el('span', 'mark', OVERDUE_MARK));
    list.append(li);
  }
  if (waiting.length > items.length) list.append(el('li', 'more', '+ ' + (waiting.length - items.length) + ' more'));
}

function updatePicker() {
  const names = [];
  for (const room of board.rooms) if (names[names.length - 1] !== room.station && !names.includes(room.station)) names.push(room.station);
  const label = document.getElementById('stations-label');
  label.textContent = chosen.size === 0 ? 'All stations' : [...chosen].join(', ');
  if (names.join('\n') === stationNames.join('\n')) return;
  stationNames = names;
  const list = document.getElementById('station-list');
  list.replaceChildren();
  for (const name of names) {
    const box = el('input');
    box.type = 'checkbox';
    box.value = name;
    box.checked = chosen.has(name);
    box.addEventListener('change', () => {
      if (box.checked) chosen.add(name); else chosen.delete(name);
      choose();
    });
    const line = el('label');
    line.append(box, document.createTextNode(' ' + (name || 'No station')));
    list.append(line);
  }
  const all = el('button', '', 'All stations');
  all.type = 'button';
  all.addEventListener('click', () => {
    chosen.clear();
    for (const box of list.querySelectorAll('input')) box.checked = false;
    choose();
  });
  list.append(all);
}

// The stations chosen in the picker go into the address, so a wall display keeps them.
function choose() {
  const params = new URLSearchParams(location.search);
  params.delete('station');
  for (const name of chosen) params.append('station', name);
  const query = params.toString();
  history.replaceState(null, '', location.pathname + (query ? '?' + query : ''));
  shapeKey = null;
  render();
}

function render() {
  const started = performance.now();
  const rooms = shown(board.rooms);
  const shape = rooms.map((r) => r.station + '\u0001' + r.room).join('\u0002');
  const reshaped = shape !== shapeKey;
  if (reshaped) {
    buildStations(rooms);
    shapeKey = shape;
  }
  const minutes = new Map();
  for (const room of rooms) minutes.set(room.room, updateTile(tiles.get(room.room), room));

  // A station whose order changed takes its tiles again in the new order.
  const byStation = new Map();
  for (const room of rooms) {
    if (!byStation.has(room.station)) byStation.set(room.station, []);
    byStation.get(room.station).push(room);
  }
  for (const [name, list] of byStation) {
    const order = ordered(list, minutes).map((r) => r.room);
    const before = stationOrder.get(name);
    const first = tiles.get(order[0]);
    if (!before || before.join('\n') !== order.join('\n')) {
      const fragment = document.createDocumentFragment();
      for (const number of order) fragment.append(tiles.get(number).node);
      first.grid.append(fragment);
      stationOrder.set(name, order);
    }
    const ready = list.filter((r) => r.state === 'ready').length;
    const text = ready + ' ready of ' + list.length;
    if (first.count.textContent !== text) first.count.textContent = text;
  }

  updateSummary(rooms);
  updateQueue(ordered(rooms.filter((r) => r.state === 'waiting'), minutes), minutes);
  updatePicker();
  if (reshaped) fit();
  // Laid out now, so the time below is the whole update's.
  void document.body.offsetHeight;
  document.body.dataset.updateMs = (performance.now() - started).toFixed(1);
}

// On a wide screen, a wall display, the board fills the window both ways: the type grows or
// shrinks until the shown stations just fit. Below the smallest readable type, the board
// pages through the stations on its own. A phone scrolls instead.
function fit() {
  const root = document.documentElement;
  const main = document.getElementById('board');
  document.body.classList.remove('paged');
  main.style.height = '';
  main.scrollLeft = 0;
  clearInterval(pageTimer);
  pages = 1;
  page = 0;
  if (window.innerWidth < 1000) {
    root.style.fontSize = '';
    return;
  }
  const fits = (size) => {
    root.style.fontSize = size + 'px';
    return root.scrollHeight <= window.innerHeight && root.scrollWidth <= window.innerWidth;
  };
  if (fits(SMALLEST)) {
    let low = SMALLEST;
    let high = LARGEST;
    if (fits(high)) low = high;
    while (high - low > 0.5) {
      const middle = (low + high) / 2;
      if (fits(middle)) low = middle; else high = middle;
    }
    fits(low);
    return;
  }
  fits(SMALLEST);
  document.body.classList.add('paged');
  const height = window.innerHeight - main.getBoundingClientRect().top - 8;
  main.style.height = Math.max(100, height) + 'px';
  const gap = parseFloat(getComputedStyle(main).columnGap) || 0;
  pages = Math.max(1, Math.ceil((main.scrollWidth + gap) / (main.clientWidth + gap) - 0.01));
  pageTimer = setInterval(() => {
    page = (page + 1) % pages;
    main.scrollLeft = page * (main.clientWidth + gap);
    showStatus(statusText, stale);
  }, PAGE_SECONDS * 1000);
}

let statusText = '';
function showStatus(text, isStale) {
  statusText = text;
  const status = document.getElementById('status');
  status.textContent = text + (pages > 1 ? ' Page ' + (page + 1) + ' of ' + pages + '.' : '');
  status.classList.toggle('stale', isStale);
  document.body.classList.toggle('stale', isStale);
  stale = isStale;
}

// A board older than two intervals is stale, whether or not its request has failed yet.
function watch() {
  if (board && !stale && Date.now() - receivedAt > 2 * refreshMs)
    showStatus('The board server has not answered since ' + clock(board.generated) + ': this is the board of then.', true);
}

async function refresh() {
  const controller = new AbortController();
  const abort = setTimeout(() => controller.abort(), 2 * refreshMs);
  try {
    const reply = await fetch('api/board', { cache: 'no-store', credentials: 'same-origin', signal: controller.signal });
    if (reply.status === 401) throw new Error('This display is not let in: open the board with its token.');
    if (reply.status === 429) throw new Error('Too many wrong tokens from this address: waiting before the next try.');
    if (reply.status === 503 && reply.headers.get('Retry-After')) throw new Error('The board server is busy.');
    if (reply.status === 503) throw new Error('The database has not answered yet.');
    if (!reply.ok) throw new Error('The board server answered ' + reply.status + '.');
    const next = await reply.json();
    board = next;
    receivedAt = Date.now();
    refreshMs = Math.max(1000, (board.refreshSeconds || 3) * 1000);
    render();
    if (board.fresh) showStatus('Updated ' + clock(board.generated) + '.', false);
    else showStatus('The database is not answering: this is the board of ' + clock(board.generated) + '.', true);
  } catch (e) {
    const reason = e.name === 'AbortError' ? 'The board server does not answer.'
      : e instanceof TypeError ? 'The board server cannot be reached.' : e.message;
    if (board) showStatus(reason + ' Showing the board of ' + clock(board.generated) + '.', true);
    else showStatus(reason, true);
  } finally {
    clearTimeout(abort);
  }
  clearTimeout(timer);
  timer = setTimeout(refresh, refreshMs);
}

document.addEventListener('DOMContentLoaded', () => {
  refresh();
  setInterval(watch, 1000);
});
window.addEventListener('resize', () => { if (board) fit(); });
