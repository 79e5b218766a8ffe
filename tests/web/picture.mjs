// Just enough of PNG to read Chromium's screenshots (8-bit RGB or RGBA, not interlaced) and
// tell a drawn picture from an empty one.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB or RGBA PNGs');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

/// Distinct colours (to 4 bits a channel) in a grid of samples: an empty canvas has one or two.
export function colourCount(png, grid = 64) {
  const seen = new Set();
  for (let gy = 0; gy < grid; ++gy)
    for (let gx = 0; gx < grid; ++gx) {
      const x = Math.floor((gx + 0.5) * png.width / grid), y = Math.floor((gy + 0.5) * png.height / grid);
      const i = (y * png.width + x) * png.channels;
      seen.add((png.pixels[i] >> 4) << 8 | (png.pixels[i + 1] >> 4) << 4 | (png.pixels[i + 2] >> 4));
    }
  return seen.size;
}

/// The share of sampled points whose colour differs between two pictures of one size.
export function difference(a, b, grid = 64) {
  let differ = 0;
  for (let gy = 0; gy < grid; ++gy)
    for (let gx = 0; gx < grid; ++gx) {
      const x = Math.floor((gx + 0.5) * a.width / grid), y = Math.floor((gy + 0.5) * a.height / grid);
      const i = (y * a.width + x) * a.channels, j = (y * b.width + x) * b.channels;
      const d = Math.abs(a.pixels[i] - b.pixels[j]) + Math.abs(a.pixels[i + 1] - b.pixels[j + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[j + 2]);
      if (d > 24) ++differ;
    }
  return differ / (grid * grid);
}
