/*
 * Carries the canvas's size and each frame's drawing between the game and the page. Buffers cross
 * as addresses in the module's memory, which the page reads or fills through its typed heap views.
 */
#include "drivers/web/browser/page_canvas.h"

#include <array>
#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(void, pageFitCanvas, (int* size, float* pixelsPerPoint, float renderScale), {
  const fitted = Module['mwPage'].fitCanvas(renderScale);
  HEAP32[size >> 2] = fitted[0];
  HEAP32[(size >> 2) + 1] = fitted[1];
  HEAPF32[pixelsPerPoint >> 2] = fitted[2];
  HEAP32[(size >> 2) + 2] = fitted[3];
});

EM_JS(float, pageAskedRenderScale, (), { return Module['mwPage'].renderScale; });

// Shifting an address right by 2 turns bytes into an index of 32-bit words: 1024 becomes 256. Text
// and upload bytes stay byte addresses. Uploads go first, so that the atlas pages are current when
// the commands are painted.
EM_JS(void, pagePaintCanvas,
      (const std::uint32_t* words, std::uint32_t wordCount, const char* bytes,
       std::uint32_t byteCount, std::uint32_t layerAction, std::uint32_t layerWords,
       const std::uint32_t* uploads, std::uint32_t uploadCount, const std::uint8_t* uploadBytes,
       int whole, const int* regions, std::uint32_t regionCount, const std::uint32_t* ranges,
       std::uint32_t rangeCount),
      {
        Module['mwPage'].upload(HEAPU32, uploads >> 2, uploadCount, HEAPU8, uploadBytes);
        Module['mwPage'].paint(HEAPU32, HEAPF32, words >> 2, wordCount, HEAPU8, bytes, byteCount,
                               layerAction, layerWords, whole ? true : false, HEAP32, regions >> 2,
                               regionCount, ranges >> 2, rangeCount);
      });

EM_JS(int, pageCanvasKept, (), { return Module['mwPage'].canvasKept() ? 1 : 0; });

EM_JS(int, pageWantsShapes, (), { return Module['mwPage'].drawShapes ? 1 : 0; });

namespace mw {

Vec2 PageCanvas::fitToPage() {
  // Width, height and the remade flag; the page returns the flag fourth, after the pixel ratio,
  // but it is stored in the third slot.
  std::array<int, 3> size{0, 0, 0};
  pageFitCanvas(size.data(), &pixelsPerPoint_, renderScale_);
  // Kept set across fits until takeRemade clears it, so a later fit that changes nothing cannot
  // hide an earlier one that blanked the canvas.
  remade_ = remade_ || size[2] != 0;
  return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

void PageCanvas::paint(const DrawCommands& commands, const StillLayer::Plan layer,
                       const CanvasRepaint::Plan& repaint) {
  static_assert(sizeof(PixelClip) == 4 * sizeof(int), "the page reads regions as four ints");
  // Uploads, regions and ranges are counted in records, not words: six range words are three
  // [from, to) pairs.
  pagePaintCanvas(
      commands.words().data(), static_cast<std::uint32_t>(commands.words().size()),
      commands.textBytes().data(), static_cast<std::uint32_t>(commands.textBytes().size()),
      static_cast<std::uint32_t>(layer.action), layer.words, commands.uploads().data(),
      static_cast<std::uint32_t>(commands.uploads().size() / DrawCommands::kUploadWords),
      commands.uploadBytes().data(), repaint.whole ? 1 : 0,
      reinterpret_cast<const int*>(repaint.regions.data()),
      static_cast<std::uint32_t>(repaint.regions.size()), repaint.ranges.data(),
      static_cast<std::uint32_t>(repaint.ranges.size() / 2));
}

bool PageCanvas::keptPixels() {
  return pageCanvasKept() != 0;
}

float PageCanvas::askedRenderScale() {
  return pageAskedRenderScale();
}

bool PageCanvas::wantsShapes() {
  return pageWantsShapes() != 0;
}

} // namespace mw
