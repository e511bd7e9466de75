// Finds the browser to drive and the flags it runs with headless on a closed network.
import fs from 'node:fs';
import path from 'node:path';

/// CHROMIUM when set, else the first chromium (or Chrome) on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; install it (scripts/install-deps.sh) or set CHROMIUM');
}

/// WebGL through the software rasteriser (headless has no GPU), and nothing that reaches for the network.
/// The sandbox stays on unless this runs as root, where Chromium cannot start with it.
export function chromiumArgs() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}
