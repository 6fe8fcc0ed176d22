// Just enough PNG reading to compare pictures: 8-bit RGB or RGBA, not interlaced (what Chromium's
// screenshots and the game's --screenshot write).
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      const colour = body[9];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || body[12] !== 0) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

/// The mean colour of each cell of a columns × rows grid laid over the picture.
export function gridOf(image, columns = 9, rows = 19) {
  const cells = [];
  for (let row = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      const x0 = Math.floor((column * image.width) / columns);
      const x1 = Math.floor(((column + 1) * image.width) / columns);
      const y0 = Math.floor((row * image.height) / rows);
      const y1 = Math.floor(((row + 1) * image.height) / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const at = (y * image.width + x) * image.channels;
          for (let k = 0; k < 3; k++) sum[k] += image.pixels[at + k];
        }
      }
      const count = Math.max(1, (x1 - x0) * (y1 - y0));
      cells.push(sum.map((s) => s / count));
    }
  }
  return cells;
}

/// The mean difference of two grids' colours [0, 255].
export function compareGrids(a, b) {
  let total = 0;
  for (let i = 0; i < a.length; i++) {
    for (let k = 0; k < 3; k++) total += Math.abs(a[i][k] - b[i][k]);
  }
  return total / (a.length * 3);
}

/// How much the picture's brightness varies (its standard deviation, 0 for one flat colour).
export function variety(image) {
  let sum = 0;
  let squares = 0;
  const n = image.width * image.height;
  for (let i = 0; i < n; i++) {
    const at = i * image.channels;
    const v = (image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2]) / 3;
    sum += v;
    squares += v * v;
  }
  const mean = sum / n;
  return Math.sqrt(Math.max(0, squares / n - mean * mean));
}
