// Runs a WASI preview-1 module: node 运行.mjs module.wasm [arguments…], with its exit status as ours. The
// module sees only the runtime's memory settings of our environment.
import { WASI } from 'node:wasi';
import { readFileSync } from 'node:fs';

const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('QY_GC_')));
const wasi = new WASI({ version: 'preview1', args: process.argv.slice(2), env, preopens: { '.': '.' }, returnOnExit: true });
const module = await WebAssembly.compile(readFileSync(process.argv[2]));
process.exitCode = wasi.start(await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport }));
