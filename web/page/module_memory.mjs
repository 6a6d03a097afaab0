// Bytes copied into the module's memory for the length of a call `use(at, size)`.
export function withBytes(game, bytes, use) {
  const m = game.module;
  const at = m._malloc(Math.max(bytes.length, 1));
  try {
    m.HEAPU8.set(bytes, at);
    return use(at, bytes.length);
  } finally {
    m._free(at);
  }
}
