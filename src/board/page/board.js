// The ward board: fetches the snapshot every few seconds and draws the rooms by station.
// Everything is built with DOM calls and classes, since the page allows no inline script or
// style (Content-Security-Policy: default-src 'self').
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

let board = null;        // the last snapshot that arrived
let receivedAt = 0;      // when it arrived, by this browser's clock
let refreshMs = 3000;
let timer = 0;

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// Minutes a room has been in its state, by the server's clock: the snapshot's age is added
// on this browser's clock, so a display whose clock is wrong still counts right.
function minutesIn(room) {
  if (!room.since) return null;
  const since = Date.parse(room.since);
  const generated = Date.parse(board.generated);
  if (Number.isNaN(since) || Number.isNaN(generated)) return null;
  return Math.max(0, (generated - since + (Date.now() - receivedAt)) / 60000);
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

function targetText() {
  const t = board.waitingTargetMinutes;
  return t % 60 === 0 ? 'over ' + t / 60 + ' h' : 'over ' + t + ' min';
}

function tile(room) {
  const state = STATES[room.state] || { word: room.state, name: room.state, symbol: '?' };
  const minutes = minutesIn(room);
  const overdue = room.state === 'waiting' && minutes !== null && minutes > board.waitingTargetMinutes;
  const node = el('article', 'tile s-' + room.state + (overdue ? ' overdue' : ''));
  node.dataset.room = room.room;
  node.dataset.state = room.state;
  node.append(el('div', 'room', room.room));
  const word = el('div', 'state');
  word.title = state.name;
  word.append(el('span', 'symbol', state.symbol), el('span', 'word', state.word));
  word.firstChild.setAttribute('aria-hidden', 'true');
  node.append(word);
  node.append(el('div', 'since', duration(minutes)));
  if (overdue) node.append(el('div', 'flag', targetText()));
  return node;
}

// Waiting rooms first, the longest waiting first; then the rest in the server's order.
function ordered(rooms) {
  const waiting = rooms.filter((r) => r.state === 'waiting')
    .sort((a, b) => (minutesIn(b) ?? -1) - (minutesIn(a) ?? -1));
  return waiting.concat(rooms.filter((r) => r.state !== 'waiting'));
}

function draw() {
  const stations = new Map();
  const counts = {};
  for (const room of board.rooms) {
    if (!stations.has(room.station)) stations.set(room.station, []);
    stations.get(room.station).push(room);
    counts[room.state] = (counts[room.state] || 0) + 1;
  }

  const summary = document.getElementById('summary');
  summary.replaceChildren();
  for (const key of ORDER) {
    const item = el('li', 'count s-' + key);
    item.append(el('span', 'symbol', STATES[key].symbol), el('span', 'word', STATES[key].name),
                el('strong', 'number', String(counts[key] || 0)));
    item.firstChild.setAttribute('aria-hidden', 'true');
    summary.append(item);
  }

  const waiting = ordered(board.rooms).filter((r) => r.state === 'waiting');
  const queue = document.getElementById('queue');
  const list = document.getElementById('queue-list');
  list.replaceChildren();
  for (const room of waiting) {
    const minutes = minutesIn(room);
    const item = el('li', minutes !== null && minutes > board.waitingTargetMinutes ? 'overdue' : '');
    item.append(el('strong', 'room', room.room), el('span', 'where', room.station), el('span', 'since', duration(minutes)));
    list.append(item);
  }
  queue.hidden = waiting.length === 0;

  const main = document.getElementById('board');
  const sections = [];
  for (const [name, rooms] of stations) {
    const section = el('section', 'station');
    section.setAttribute('aria-label', name);
    const head = el('h2', '', name || 'No station');
    const ready = rooms.filter((r) => r.state === 'ready').length;
    head.append(el('span', 'station-count', ready + ' ready of ' + rooms.length));
    const tiles = el('div', 'tiles');
    for (const room of ordered(rooms)) tiles.append(tile(room));
    section.append(head, tiles);
    sections.push(section);
  }
  main.replaceChildren(...sections);
  fit();
}

// On a wide screen, a wall display, the whole board fits the window: the type shrinks as far
// as it stays readable across a room. A phone scrolls instead.
function fit() {
  const root = document.documentElement;
  root.style.fontSize = '';
  if (window.innerWidth < 1000) return;
  let size = parseFloat(getComputedStyle(root).fontSize);
  while (root.scrollHeight > window.innerHeight && size > 12) {
    size -= 0.5;
    root.style.fontSize = size + 'px';
  }
}

function showStatus(text, stale) {
  const status = document.getElementById('status');
  status.textContent = text;
  status.classList.toggle('stale', stale);
  document.body.classList.toggle('stale', stale);
}

async function refresh() {
  try {
    const reply = await fetch('api/board', { cache: 'no-store', credentials: 'same-origin' });
    if (reply.status === 401) throw new Error('This display is not let in: open the board with its token.');
    if (reply.status === 503) throw new Error('The database has not answered yet.');
    if (!reply.ok) throw new Error('The board server answered ' + reply.status + '.');
    board = await reply.json();
    receivedAt = Date.now();
    refreshMs = Math.max(1000, (board.refreshSeconds || 3) * 1000);
    draw();
    if (board.fresh) showStatus('Updated ' + clock(board.generated), false);
    else showStatus('The database is not answering: this is the board of ' + clock(board.generated) + '.', true);
  } catch (e) {
    const reason = e instanceof TypeError ? 'The board server cannot be reached.' : e.message;
    if (board) {
      draw();
      showStatus(reason + ' Showing the board of ' + clock(board.generated) + '.', true);
    } else {
      showStatus(reason, true);
    }
  }
  clearTimeout(timer);
  timer = setTimeout(refresh, refreshMs);
}

document.addEventListener('DOMContentLoaded', refresh);
window.addEventListener('resize', () => { if (board) fit(); });
