// The atlas pages: pictures of the sprites' drawings, made by the module, which sends the
// parts that changed (see src/drivers/web/draw_commands.h). Page i is `pages[i]`, a canvas.
export function makeAtlasPages() {
  const pages = [];
  function upload(u32, first, count, u8, bytes) {
    for (let k = 0; k < count; ++k) {
      const at = first + 7 * k;
      const index = u32[at];
      const size = u32[at + 1];
      let page = pages[index];
      if (page === undefined || page.width !== size) {
        page = document.createElement('canvas');
        page.width = size;
        page.height = size;
        pages[index] = page;
      }
      const width = u32[at + 4];
      const height = u32[at + 5];
      const offset = bytes + u32[at + 6];
      const pixels = new ImageData(new Uint8ClampedArray(u8.buffer, offset, width * height * 4), width, height);
      page.getContext('2d').putImageData(pixels, u32[at + 2], u32[at + 3]);
    }
  }
  return { pages, upload };
}
