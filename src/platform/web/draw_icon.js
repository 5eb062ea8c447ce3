// Draws ratko's icon: two answer boxes of the program's statement page, one marked + and one -,
// each beside the lines of its claim, on the blue of the PC's text screen. Writes icon.svg and
// the PNG sizes that a phone's or a desktop's home screen asks for into the folder given.
//
// Usage: node draw_icon.js OUTPUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The picture on a grid of 32 x 32: rectangles [x, y, width, height, colour] over the blue ground.
const GRID = 32;
const BLUE = [0x00, 0x00, 0xaa], CYAN = [0x55, 0xff, 0xff], YELLOW = [0xff, 0xff, 0x55], WHITE = [0xff, 0xff, 0xff];
function box(x, y) {
  return [[x, y, 12, 2, CYAN], [x, y + 10, 12, 2, CYAN], [x, y, 2, 12, CYAN], [x + 10, y, 2, 12, CYAN]];
}
const SHAPES = [
  ...box(3, 3), [6, 8, 6, 2, YELLOW], [8, 6, 2, 6, YELLOW],  // the box marked +
  [17, 5, 12, 2, WHITE], [17, 10, 8, 2, WHITE],            // its claim
  ...box(3, 17), [6, 22, 6, 2, YELLOW],                      // the box marked -
  [17, 19, 10, 2, WHITE], [17, 24, 12, 2, WHITE],
];

function hex(rgb) {
  return '#' + rgb.map((v) => v.toString(16).padStart(2, '0')).join('');
}

function svg() {
  return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + GRID + ' ' + GRID + '" shape-rendering="crispEdges">' +
    '<rect width="' + GRID + '" height="' + GRID + '" fill="' + hex(BLUE) + '"/>' +
    SHAPES.map(([x, y, w, h, c]) => '<rect x="' + x + '" y="' + y + '" width="' + w + '" height="' + h + '" fill="' +
      hex(c) + '"/>').join('') + '</svg>\n';
}

// The colour of the grid's cell (x, y).
function colourAt(x, y) {
  const shape = SHAPES.find(([sx, sy, w, h]) => x >= sx && x < sx + w && y >= sy && y < sy + h);
  return shape ? shape[4] : BLUE;
}

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// The picture scaled to size x size pixels (RGB, 8 bits a channel).
function png(size) {
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + 3 * size);  // filter byte 0: none
    for (let x = 0; x < size; x++) {
      Buffer.from(colourAt(Math.floor(x * GRID / size), Math.floor(y * GRID / size))).copy(row, 1 + 3 * x);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}

const out = process.argv[2];
fs.writeFileSync(path.join(out, 'icon.svg'), svg());
for (const size of [192, 512]) fs.writeFileSync(path.join(out, 'icon-' + size + '.png'), png(size));
