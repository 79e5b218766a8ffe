// Writes FILE.gz (gzip, the smaller of levels 6 and 9) and FILE.br (Brotli, quality 11) beside each compressible file of the
// page, for hosts that serve precompressed files; they cost a host no CPU per request and send
// fewer bytes than compressing on the fly. Usage: node precompress.mjs PAGE_FOLDER
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// PNG is compressed already.
const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);
const [folder] = process.argv.slice(2);
for (const name of readdirSync(folder)) {
  if (!COMPRESSIBLE.has(extname(name))) continue;
  const body = readFileSync(join(folder, name));
  const [six, nine] = [6, 9].map((level) => gzipSync(body, { level }));
  writeFileSync(join(folder, name + '.gz'), six.length <= nine.length ? six : nine);
  writeFileSync(join(folder, name + '.br'), brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      [constants.BROTLI_PARAM_LGWIN]: 24,
    },
  }));
}
