// The page's side of the game: it loads the module, gives it the canvas, the pointer, sound,
// storage and links (Module.mwPage), and offers window.mergewave to whoever drives the page.
'use strict';

(() => {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const build = self.MERGEWAVE_BUILD || { version: 'dev', files: [] };

  // Text as the desktop lays it out: one font, lines at the font's own height, the block
  // centred down its box and shrunk to the box's width when wider.
  const kFontFamily = '"DejaVu Sans", Verdana, "Segoe UI", Roboto, Arial, sans-serif';
  const kLargestFont = 512;
  const kCachedMeasures = 4096;

  const opcode = { polygon: 1, line: 2, circle: 3, text: 4, sprite: 5 };
  // ?draw=shapes draws every sprite shape by shape, as before there were atlas pages.
  const drawShapes = new URLSearchParams(window.location.search).get('draw') === 'shapes';

  // The atlas pages: pictures of the sprites' drawings, made by the module, which sends the
  // parts that changed (see src/drivers/web/draw_commands.h).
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

  // Frames painted, for what is kept in order of last use.
  let paintFrame = 0;

  const colours = new Map();
  function cssColour(packed) {
    let css = colours.get(packed);
    if (css === undefined) {
      const r = packed & 255;
      const g = (packed >>> 8) & 255;
      const b = (packed >>> 16) & 255;
      const a = (packed >>> 24) / 255;
      css = `rgba(${r},${g},${b},${a})`;
      colours.set(packed, css);
    }
    return css;
  }

  // Texts a frame shows again and again (a health under every enemy, the shop's prices) are
  // drawn once into pictures of their own and copied after: the canvas laid out and filled the
  // same glyphs hundreds of times a frame. A text becomes a picture the second frame it shows,
  // a few new ones a frame, and past a cap the pictures used longest ago go first.
  const kTextPicturePixels = 2 * 1024 * 1024;
  const kLargestTextPicture = 512 * 256;
  const kNewTextPicturesPerFrame = 12;
  const kTextSeenCap = 4096;
  const textPictures = new Map(); // in the order they were last used
  const textSeen = new Map(); // texts drawn directly: the frame they last were
  let textPicturePixels = 0;
  let newTextPictures = 0;

  const measures = new Map();
  const fontMetrics = new Map();
  const decoder = new TextDecoder();

  // Draws ranges of the commands the module flattened (see src/platform/web/draw_commands.h)
  // with one 2D context.
  function makePainter(ctx) {
    function metricsFor(font) {
      let m = fontMetrics.get(font);
      if (m === undefined) {
        ctx.font = font;
        const probe = ctx.measureText('Mgy');
        const ascent = probe.fontBoundingBoxAscent || probe.actualBoundingBoxAscent || 0;
        const descent = probe.fontBoundingBoxDescent || probe.actualBoundingBoxDescent || 0;
        m = { ascent, height: ascent + descent };
        fontMetrics.set(font, m);
      }
      return m;
    }

    function widthOf(font, line) {
      const key = font + '\u0000' + line;
      let w = measures.get(key);
      if (w === undefined) {
        if (measures.size > kCachedMeasures) {
          measures.clear();
        }
        w = ctx.measureText(line).width;
        measures.set(key, w);
      }
      return w;
    }

    // The block's lines laid out: how wide and high it shows, and where each line starts.
    function layOut(text, font, w) {
      const { ascent, height } = metricsFor(font);
      ctx.font = font;
      const lines = text.split('\n');
      const widths = lines.map((line) => widthOf(font, line));
      const blockWidth = Math.max(...widths);
      const scale = w > 0 && blockWidth > w ? w / blockWidth : 1;
      return { lines, widths, blockWidth, ascent, height, scale, drawnWidth: blockWidth * scale, drawnHeight: height * lines.length * scale };
    }

    function fillLines(target, block, align, left, top) {
      target.setTransform(block.scale, 0, 0, block.scale, left, top);
      for (let i = 0; i < block.lines.length; ++i) {
        const spare = block.blockWidth - block.widths[i];
        const lineLeft = align === 0 ? 0 : align === 1 ? spare / 2 : spare;
        target.fillText(block.lines[i], lineLeft, block.ascent + i * block.height);
      }
      target.setTransform(1, 0, 0, 1, 0, 0);
    }

    // Where a block as wide as `drawnWidth` starts in a box at x as wide as w.
    function blockLeft(x, w, drawnWidth, align) {
      return x + (align === 1 ? (w - drawnWidth) / 2 : align === 2 ? w - drawnWidth : 0);
    }

    function drawText(text, x, y, w, h, pixelSize, align, packed) {
      if (!(pixelSize >= 1)) {
        return;
      }
      const size = Math.round(Math.min(pixelSize, kLargestFont));
      const font = `${size}px ${kFontFamily}`;
      const key = `${packed} ${size} ${align} ${Math.round(w * 4)} ${text}`;
      let picture = textPictures.get(key);
      if (picture === undefined && textSeen.get(key) < paintFrame && newTextPictures < kNewTextPicturesPerFrame) {
        picture = makeTextPicture(key, text, font, w, size, align, packed);
      }
      if (picture !== undefined) {
        if (picture.frame !== paintFrame) {
          // Used this frame: the last to go.
          textPictures.delete(key);
          textPictures.set(key, picture);
          picture.frame = paintFrame;
        }
        const left = blockLeft(x, w, picture.drawnWidth, align);
        const top = y + (h - picture.drawnHeight) / 2;
        ctx.drawImage(picture.canvas, Math.round(left) - picture.pad, Math.round(top) - picture.pad);
        return;
      }
      if (textSeen.get(key) !== Infinity) {
        if (textSeen.size >= kTextSeenCap) {
          textSeen.clear();
        }
        textSeen.set(key, paintFrame);
      }
      const block = layOut(text, font, w);
      ctx.fillStyle = cssColour(packed);
      // On whole pixels, as its picture will be.
      fillLines(ctx, block, align, Math.round(blockLeft(x, w, block.drawnWidth, align)), Math.round(y + (h - block.drawnHeight) / 2));
    }

    // Undefined when the text is too large to keep.
    function makeTextPicture(key, text, font, w, size, align, packed) {
      const block = layOut(text, font, w);
      // Room for the glyphs that reach past their advance or below the line.
      const pad = Math.ceil(size / 4) + 1;
      const width = Math.ceil(block.drawnWidth) + 2 * pad;
      const height = Math.ceil(block.drawnHeight) + 2 * pad;
      if (width * height > kLargestTextPicture) {
        // Never worth keeping: drawn directly from now on.
        textSeen.set(key, Infinity);
        return undefined;
      }
      newTextPictures += 1;
      const canvasOfText = document.createElement('canvas');
      canvasOfText.width = width;
      canvasOfText.height = height;
      const target = canvasOfText.getContext('2d');
      target.font = font;
      target.textBaseline = 'alphabetic';
      target.fillStyle = cssColour(packed);
      fillLines(target, block, align, pad, pad);
      const picture = { canvas: canvasOfText, pad, drawnWidth: block.drawnWidth, drawnHeight: block.drawnHeight, frame: paintFrame, pixels: width * height };
      textPictures.set(key, picture);
      textPicturePixels += picture.pixels;
      for (const [oldKey, old] of textPictures) {
        if (textPicturePixels <= kTextPicturePixels) {
          break;
        }
        textPictures.delete(oldKey);
        textPicturePixels -= old.pixels;
      }
      return picture;
    }

    // Adds a polygon to the current path, always turning the same way, so that polygons
    // filled together as one path never cancel where they overlap.
    function tracePolygon(f32, first, n) {
      let twiceArea = 0;
      for (let k = 0, j = n - 1; k < n; j = k++) {
        twiceArea += f32[first + 2 * j] * f32[first + 2 * k + 1] - f32[first + 2 * k] * f32[first + 2 * j + 1];
      }
      if (twiceArea >= 0) {
        ctx.moveTo(f32[first], f32[first + 1]);
        for (let k = 1; k < n; ++k) {
          ctx.lineTo(f32[first + 2 * k], f32[first + 2 * k + 1]);
        }
      } else {
        ctx.moveTo(f32[first + 2 * (n - 1)], f32[first + 2 * (n - 1) + 1]);
        for (let k = n - 2; k >= 0; --k) {
          ctx.lineTo(f32[first + 2 * k], f32[first + 2 * k + 1]);
        }
      }
      ctx.closePath();
    }

    // Opaque shapes of one colour in a row are filled as one path: the picture is the same
    // and there are fewer fills. Translucent shapes keep a fill each, so that their overlaps
    // blend as they do on the desktop.
    return function drawRange(u32, f32, from, to, textBytes) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = 'left';
      ctx.lineCap = 'butt';
      let pathColour = -1; // the colour of the shapes traced and not filled yet
      const fillPath = () => {
        if (pathColour !== -1) {
          ctx.fillStyle = cssColour(pathColour);
          ctx.fill();
          pathColour = -1;
        }
      };
      let i = from;
      while (i < to) {
        const op = u32[i];
        const packed = u32[i + 1];
        if (op === opcode.polygon || op === opcode.circle) {
          const opaque = packed >>> 24 === 255;
          if (packed !== pathColour || !opaque) {
            fillPath();
            ctx.beginPath();
          }
          if (op === opcode.polygon) {
            const n = u32[i + 2];
            tracePolygon(f32, i + 3, n);
            i += 3 + 2 * n;
          } else {
            const r = f32[i + 2];
            ctx.moveTo(f32[i + 3] + r, f32[i + 4]);
            ctx.arc(f32[i + 3], f32[i + 4], r, 0, 2 * Math.PI);
            i += 5;
          }
          pathColour = packed;
          if (!opaque) {
            fillPath();
          }
          continue;
        }
        fillPath();
        if (op === opcode.line) {
          ctx.beginPath();
          ctx.moveTo(f32[i + 3], f32[i + 4]);
          ctx.lineTo(f32[i + 5], f32[i + 6]);
          // Thinner lines would drop out in places, as on the desktop.
          ctx.lineWidth = Math.max(f32[i + 2], 1);
          ctx.strokeStyle = cssColour(packed);
          ctx.stroke();
          i += 7;
        } else if (op === opcode.sprite) {
          const page = pages[u32[i + 2]];
          if (page !== undefined) {
            const alpha = packed >>> 24;
            if (alpha !== 255) {
              ctx.globalAlpha = alpha / 255;
            }
            const sx = f32[i + 3];
            const sy = f32[i + 4];
            const sw = f32[i + 5];
            const sh = f32[i + 6];
            if (f32[i + 7] === 1 && f32[i + 8] === 0 && f32[i + 9] === 0 && f32[i + 10] === 1) {
              // Moved by whole pixels: the canvas copies the picture's pixels as they are.
              ctx.drawImage(page, sx, sy, sw, sh, sx + f32[i + 11], sy + f32[i + 12], sw, sh);
            } else {
              ctx.setTransform(f32[i + 7], f32[i + 8], f32[i + 9], f32[i + 10], f32[i + 11], f32[i + 12]);
              ctx.drawImage(page, sx, sy, sw, sh, sx, sy, sw, sh);
              ctx.setTransform(1, 0, 0, 1, 0, 0);
            }
            if (alpha !== 255) {
              ctx.globalAlpha = 1;
            }
          }
          i += 13;
        } else if (op === opcode.text) {
          const offset = u32[i + 8];
          const length = u32[i + 9];
          drawText(decoder.decode(textBytes.subarray(offset, offset + length)), f32[i + 2], f32[i + 3], f32[i + 4], f32[i + 5], f32[i + 6], u32[i + 7], packed);
          i += 10;
        } else {
          console.error(`mergewave: unknown draw command ${op}; the rest of the frame is skipped`);
          return;
        }
      }
      fillPath();
    };
  }

  const drawOnCanvas = makePainter(context);
  // The still start of the frame, kept as a picture (src/platform/web/still_layer.h).
  const layer = document.createElement('canvas');
  const layerContext = layer.getContext('2d', { alpha: false });
  const drawOnLayer = makePainter(layerContext);
  const kDrawAll = 0;
  const kKeep = 1;
  const kReuse = 2;

  function clear(ctx, target) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, target.width, target.height);
  }

  // Whether the canvas and its kept picture still hold what was painted last: a browser may
  // drop a canvas's pixels to save memory and hand it back blank.
  let pixelsKept = true;
  const pixelsLost = () => {
    pixelsKept = false;
  };
  canvas.addEventListener('contextrestored', pixelsLost);
  layer.addEventListener('contextrestored', pixelsLost);
  let paintedInPart = 0;
  let lastPaint = null;

  // Paints a frame: all of it, or only the regions (x y w h of canvas pixels, as int32 words
  // from `regionsAt`) that changed, clipped to them. The background there is the kept picture
  // of the commands' start, or black; over it go the commands of the ranges (pairs of word
  // offsets from `rangesAt`).
  function paint(u32, f32, start, count, u8, bytes, byteCount, layerAction, layerWords, whole, i32, regionsAt, regionCount, rangesAt, rangeCount) {
    const regions = [];
    for (let k = 0; k < regionCount; ++k) {
      const at = regionsAt + 4 * k;
      regions.push([i32[at], i32[at + 1], i32[at + 2] - i32[at], i32[at + 3] - i32[at + 1]]);
    }
    const ranges = [];
    for (let k = 0; k < rangeCount; ++k) {
      ranges.push([start + u32[rangesAt + 2 * k], start + u32[rangesAt + 2 * k + 1]]);
    }
    const textBytes = u8.subarray(bytes, bytes + byteCount);
    lastPaint = { u32, f32, start, count, textBytes };
    if (!whole) {
      paintedInPart += 1;
    }
    paintWith(u32, f32, start, textBytes, layerAction, layerWords, whole, regions, ranges);
  }

  function paintWith(u32, f32, start, textBytes, layerAction, layerWords, whole, regions, ranges) {
    paintFrame += 1;
    newTextPictures = 0;
    pixelsKept = true;
    if (layerAction === kKeep) {
      if (layer.width !== canvas.width || layer.height !== canvas.height) {
        layer.width = canvas.width;
        layer.height = canvas.height;
      }
      clear(layerContext, layer);
      drawOnLayer(u32, f32, start, start + layerWords, textBytes);
    }
    if (!whole && regions.length === 0) {
      return;
    }
    context.save();
    if (!whole) {
      context.beginPath();
      for (const [x, y, w, h] of regions) {
        context.rect(x, y, w, h);
      }
      context.clip();
    }
    if (layerAction === kKeep || layerAction === kReuse) {
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(layer, 0, 0);
    } else {
      clear(context, canvas);
    }
    for (const [from, to] of ranges) {
      drawOnCanvas(u32, f32, from, to, textBytes);
    }
    context.restore();
  }

  // The last frame painted again, whole and from its commands alone, for a test to compare
  // with what painting it a part at a time left on the canvas.
  function paintLastFrameWhole() {
    const p = lastPaint;
    if (p === null || p.u32.length === 0) {
      throw new Error('no frame painted, or the module\'s memory moved since');
    }
    paintWith(p.u32, p.f32, p.start, p.textBytes, kDrawAll, 0, true, [], [[p.start, p.start + p.count]]);
  }

  // The canvas in device pixels, and how many of them make a CSS pixel: the interface keeps
  // fingertips and letters in CSS pixels.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return [width, height, canvas.clientHeight > 0 ? height / canvas.clientHeight : ratio];
  }

  // Storage. A browser may refuse it outright (storage switched off, some private windows) or
  // later (full): the module then keeps progress in memory and asks for the notice.
  const kProbeKey = 'mergewave.probe';
  function storageAvailable() {
    try {
      window.localStorage.setItem(kProbeKey, '1');
      window.localStorage.removeItem(kProbeKey);
      return true;
    } catch (e) {
      return false;
    }
  }
  function storageRead(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function storageWrite(key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  }
  function storageRemove(key) {
    try {
      window.localStorage.removeItem(key);
    } catch (e) {
      // Nothing to do: the module reads what is left as it would after a closed page.
    }
  }
  // Without this the browser may clear the site's storage, progress and all, when it runs
  // short of space. The answer is the browser's: null until it comes, or where it cannot be
  // asked.
  const persistence = { granted: null };
  // The game's settings say what the browser promised.
  function tellGameAboutPersistence() {
    if (game.handle && persistence.granted !== null) {
      game.module._mw_storage_promised(game.handle, persistence.granted ? 1 : 0);
    }
  }
  function askToPersist() {
    if (!navigator.storage || typeof navigator.storage.persist !== 'function') {
      persistence.granted = false;
      tellGameAboutPersistence();
      return;
    }
    navigator.storage
      .persisted()
      .then((already) => already || navigator.storage.persist())
      .then((granted) => {
        persistence.granted = granted === true;
        tellGameAboutPersistence();
      })
      .catch(() => {
        persistence.granted = false;
        tellGameAboutPersistence();
      });
  }

  // Only mail and secure web links leave the page; the module checks as well.
  const kOpenableLink = /^(mailto:|https:\/\/)[^\s\u0000-\u001f\u007f-\u009f]+$/;
  function openLink(url) {
    if (!kOpenableLink.test(url)) {
      console.error(`mergewave: refused to open '${url}'`);
      return;
    }
    if (url.startsWith('mailto:')) {
      const anchor = document.createElement('a');
      anchor.href = url;
      anchor.click();
    } else {
      window.open(url, '_blank', 'noopener,noreferrer');
    }
  }

  // Sound. The context starts suspended; the first touch, click or key resumes it, as mobile
  // browsers demand. Clips are fetched and decoded at start. Each voice has a gain of its own,
  // then goes through a gain for its mixer group and one for each group above it, then the
  // limiter, which keeps many voices at once from clipping.
  const audio = {
    context: null,
    clips: new Map(),
    voices: [],
    buses: [],
    input: null,
    limiter: null,
    unlocked: false,
    started: 0,
    contextType: null,
  };
  // Volume changes and stops glide over about this long rather than click.
  const kGlideSeconds = 0.012;
  // A compressor set as a limiter: nothing changes under the threshold, and above it every
  // 20 dB more come out as 1 dB more, reached within a millisecond and let go gently.
  const kLimiter = { threshold: -3, knee: 0, ratio: 20, attack: 0.001, release: 0.2 };
  // The compressor raises everything by a make-up gain that follows from those settings (its
  // curve at full scale, to the power 0.6); a gain after it takes that back out, so that a
  // quiet mix comes out as it went in.
  const kMakeupUndone = Math.pow(Math.pow(10, (kLimiter.threshold * (1 - 1 / kLimiter.ratio)) / 20), 0.6);
  // The compressor follows the mix's level, not each sample, so the peaks of a dense mix still
  // poke through. A last, gentle saturation takes them: straight up to kSaturatesFrom, then
  // curving towards full scale, never reaching it.
  const kSaturatesFrom = 0.85;
  const kSaturatorRange = 4;
  function saturationCurve() {
    const points = 4097;
    const curve = new Float32Array(points);
    const bend = 1 - kSaturatesFrom;
    for (let k = 0; k < points; ++k) {
      const x = kSaturatorRange * ((2 * k) / (points - 1) - 1);
      const over = Math.abs(x) - kSaturatesFrom;
      curve[k] = over <= 0 ? x : Math.sign(x) * (kSaturatesFrom + bend * Math.tanh(over / bend));
    }
    return curve;
  }
  // The limiter for context `c`: its input node; it ends at the speakers.
  function makeLimiter(c) {
    const limiter = c.createDynamicsCompressor();
    for (const setting of ['threshold', 'knee', 'ratio', 'attack', 'release']) {
      limiter[setting].value = kLimiter[setting];
    }
    // The shaper reads -1..1, so the mix comes in scaled down by its range.
    const undo = c.createGain();
    undo.gain.value = kMakeupUndone / kSaturatorRange;
    const saturator = c.createWaveShaper();
    saturator.curve = saturationCurve();
    limiter.connect(undo);
    undo.connect(saturator);
    saturator.connect(c.destination);
    return limiter;
  }
  // The clips are decoded as the page loads, by an offline context: the page's own context is
  // made at the first touch or key, since making the first one keeps the page busy for tens of
  // milliseconds while it loads, and no sound may play before a touch anyway.
  function startAudio() {
    audio.contextType = window.AudioContext || window.webkitAudioContext || null;
    if (audio.contextType === null) {
      return;
    }
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    let decoder;
    try {
      decoder = Offline ? new Offline(1, 1, 44100) : ensureAudioContext();
    } catch (e) {
      console.warn('mergewave: no audio:', e);
      return;
    }
    if (decoder === null) {
      return;
    }
    for (const file of build.files) {
      const match = /^assets\/(Sounds\/[^/]+)\.wav$/.exec(file);
      if (!match) {
        continue;
      }
      fetch(file)
        .then((response) => {
          if (!response.ok) {
            throw new Error(`HTTP ${response.status}`);
          }
          return response.arrayBuffer();
        })
        .then((bytes) => new Promise((resolve, reject) => decoder.decodeAudioData(bytes, resolve, reject)))
        .then((buffer) => audio.clips.set(match[1], buffer))
        .catch((e) => console.warn(`mergewave: cannot load sound ${file}: ${e}; it stays silent`));
    }
  }
  // The page's audio context, made the first time it is needed, with the mixer groups the game
  // named before it.
  function ensureAudioContext() {
    if (audio.context !== null || !audio.contextType) {
      return audio.context;
    }
    try {
      audio.context = new audio.contextType();
      audio.limiter = makeLimiter(audio.context);
      audio.input = audio.limiter;
    } catch (e) {
      console.warn('mergewave: no audio:', e);
      audio.context = null;
      audio.contextType = null;
      return null;
    }
    const named = audio.buses;
    audio.buses = [];
    const make = (bus) => {
      const b = named[bus];
      if (b && !audio.buses[bus]) {
        if (b.parent >= 0) {
          make(b.parent);
        }
        setBus(bus, b.parent, b.volume, b.name);
      }
    };
    named.forEach((b, bus) => make(bus));
    return audio.context;
  }
  function unlockAudio() {
    const c = ensureAudioContext();
    if (c === null || c.state === 'running') {
      return;
    }
    c.resume().catch(() => {});
    // Some mobile browsers only count a sound started inside the gesture itself.
    const silence = c.createBufferSource();
    silence.buffer = c.createBuffer(1, 1, c.sampleRate);
    silence.connect(c.destination);
    silence.start();
  }
  // Once a touch asked the context to resume, sounds may start: they are heard as soon as it
  // runs, so the very click that unlocked sound is not lost.
  function canPlay(clip) {
    const c = audio.context;
    return c !== null && (c.state === 'running' || (audio.unlocked && c.state !== 'closed')) && audio.clips.has(clip);
  }
  // A mixer group's gain, made the first time the game names it, under its parent's.
  function setBus(bus, parent, volume, name) {
    const c = audio.context;
    if (c === null) {
      // Kept until there is a context.
      audio.buses[bus] = { gain: null, volume, parent, name };
      return;
    }
    const known = audio.buses[bus];
    if (known) {
      if (known.volume !== volume) {
        known.gain.gain.setTargetAtTime(volume, c.currentTime, kGlideSeconds / 3);
        known.volume = volume;
      }
      return;
    }
    const gain = c.createGain();
    gain.gain.value = volume;
    gain.connect(parent >= 0 && audio.buses[parent] ? audio.buses[parent].gain : audio.input);
    audio.buses[bus] = { gain, volume, parent, name };
  }
  function playVoice(voice, ticket, clip, volume, pitch, loop, bus) {
    const c = audio.context;
    const previous = audio.voices[voice];
    audio.voices[voice] = null;
    if (previous) {
      try {
        previous.source.stop();
      } catch (e) {
        // Already ended.
      }
    }
    const source = c.createBufferSource();
    source.buffer = audio.clips.get(clip);
    source.playbackRate.value = pitch;
    source.loop = Boolean(loop);
    const gain = c.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(bus >= 0 && audio.buses[bus] ? audio.buses[bus].gain : audio.input);
    const playing = { source, gain, ticket, clip, loop, bus };
    source.onended = () => {
      if (audio.voices[voice] === playing) {
        audio.voices[voice] = null;
        game.module._mw_voice_ended(game.handle, voice, ticket);
      }
    };
    audio.voices[voice] = playing;
    source.start();
    audio.started += 1;
  }
  // The game stopped this sound: it fades out, and its voice is free at once.
  function stopVoice(voice, ticket) {
    const playing = audio.voices[voice];
    if (!playing || playing.ticket !== ticket) {
      return;
    }
    audio.voices[voice] = null;
    const now = audio.context.currentTime;
    playing.gain.gain.setTargetAtTime(0, now, kGlideSeconds / 3);
    try {
      playing.source.stop(now + kGlideSeconds * 2);
    } catch (e) {
      // Already ended.
    }
  }
  // What the sound is made of now, for tests and tools: each playing voice with the gains it
  // goes through, and the limiter's settings and its present gain reduction.
  function soundGraph() {
    const c = audio.context;
    if (c === null) {
      return null;
    }
    const routeFrom = (bus) => {
      const route = [];
      for (let b = bus; b >= 0 && audio.buses[b]; b = audio.buses[b].parent) {
        route.push(audio.buses[b].name);
      }
      return route.concat(['limiter', 'destination']);
    };
    const limiter = audio.limiter;
    return {
      time: c.currentTime,
      voices: audio.voices.filter((v) => v).map((v) => ({ clip: v.clip, loop: v.source.loop, volume: v.gain.gain.value, route: routeFrom(v.bus) })),
      groups: audio.buses.filter((b) => b).map((b) => ({ name: b.name, volume: b.gain.gain.value })),
      limiter: {
        isCompressor: limiter instanceof DynamicsCompressorNode,
        threshold: limiter.threshold.value,
        knee: limiter.knee.value,
        ratio: limiter.ratio.value,
        attack: limiter.attack.value,
        release: limiter.release.value,
        reduction: limiter.reduction,
      },
    };
  }
  // Mono samples through a limiter like the page's, offline, for tests of what it does.
  function renderThroughLimiter(samples, sampleRate) {
    const c = new OfflineAudioContext(1, samples.length, sampleRate);
    const buffer = c.createBuffer(1, samples.length, sampleRate);
    buffer.copyToChannel(Float32Array.from(samples), 0);
    const source = c.createBufferSource();
    source.buffer = buffer;
    source.connect(makeLimiter(c));
    source.start();
    return c.startRendering().then((rendered) => Array.from(rendered.getChannelData(0)));
  }
  document.addEventListener('visibilitychange', () => {
    const c = audio.context;
    if (c === null) {
      return;
    }
    if (document.hidden) {
      c.suspend().catch(() => {});
    } else if (audio.unlocked) {
      c.resume().catch(() => {});
    }
  });

  // The pointer: the first finger down (or the mouse's main button) is the game's pointer until
  // it lifts. A second finger makes it a pinch: the pointer is let go without a click or a
  // drag, and every quarter more or less between the fingers is a zoom step, until all lift.
  const kDown = 0;
  const kMove = 1;
  const kUp = 2;
  const kCancel = 3;
  const kPinchStep = 1.25;
  let primary = null;
  const touches = new Map();
  let pinch = null;
  function toCanvas(event) {
    const rect = canvas.getBoundingClientRect();
    return [((event.clientX - rect.left) * canvas.width) / rect.width, ((event.clientY - rect.top) * canvas.height) / rect.height];
  }
  function sendPointer(kind, event) {
    if (game.handle === 0) {
      return;
    }
    const [x, y] = toCanvas(event);
    game.module._mw_pointer(game.handle, kind, x, y);
  }
  function zoom(steps) {
    if (game.handle !== 0 && steps !== 0) {
      game.module._mw_zoom(game.handle, steps);
    }
  }
  function pauseRequest() {
    if (game.handle !== 0) {
      game.module._mw_pause_request(game.handle);
    }
  }
  function touchDistance() {
    const [a, b] = Array.from(touches.values());
    return Math.hypot(a[0] - b[0], a[1] - b[1]);
  }
  // Back, once a person has touched the page, asks for the pause panel; pressed again without
  // touching in between it leaves as usual.
  let backHeld = false;
  function holdBack() {
    if (!backHeld) {
      history.pushState({ mergewave: true }, '');
      backHeld = true;
    }
  }
  window.addEventListener('popstate', () => {
    if (backHeld) {
      backHeld = false;
      pauseRequest();
    }
  });
  canvas.addEventListener('pointerdown', (event) => {
    audio.unlocked = true;
    unlockAudio();
    holdBack();
    if (event.pointerType === 'touch') {
      touches.set(event.pointerId, toCanvas(event));
      if (touches.size === 2 && primary !== null && pinch === null) {
        const first = touches.get(primary);
        if (game.handle !== 0) {
          game.module._mw_pointer(game.handle, kCancel, first[0], first[1]);
        }
        primary = null;
        pinch = touchDistance();
      } else if (touches.size >= 2 && pinch !== null) {
        pinch = touchDistance();
      }
    }
    if (primary !== null || pinch !== null || (event.pointerType === 'mouse' && event.button !== 0)) {
      return;
    }
    primary = event.pointerId;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (e) {
      // Capture is a nicety: a finger that leaves the canvas still ends with pointerup.
    }
    sendPointer(kDown, event);
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (touches.has(event.pointerId)) {
      touches.set(event.pointerId, toCanvas(event));
    }
    if (event.pointerId === primary) {
      sendPointer(kMove, event);
    } else if (pinch !== null && touches.size >= 2) {
      const distance = touchDistance();
      let steps = 0;
      while (distance >= pinch * kPinchStep) {
        pinch *= kPinchStep;
        steps += 1;
      }
      while (distance <= pinch / kPinchStep) {
        pinch /= kPinchStep;
        steps -= 1;
      }
      zoom(steps);
    }
  });
  const release = (kind) => (event) => {
    touches.delete(event.pointerId);
    if (event.pointerId === primary) {
      sendPointer(kind, event);
      primary = null;
    }
    if (pinch !== null) {
      pinch = touches.size >= 2 ? touchDistance() : touches.size === 0 ? null : pinch;
    }
  };
  canvas.addEventListener('pointerup', release(kUp));
  // The browser took the touch over: whatever it began clicks nothing.
  canvas.addEventListener('pointercancel', release(kCancel));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The wheel zooms, a notch a step; a touchpad's small turns add up.
  let wheel = 0;
  canvas.addEventListener(
    'wheel',
    (event) => {
      event.preventDefault();
      const kLinesPerStep = 3;
      const kPixelsPerStep = 100;
      // A notch scrolls 100 device pixels, which the browser gives in CSS pixels.
      const pixels = event.deltaY * (window.devicePixelRatio || 1);
      wheel -= event.deltaMode === 1 ? event.deltaY / kLinesPerStep : event.deltaMode === 2 ? event.deltaY : pixels / kPixelsPerStep;
      const steps = Math.trunc(wheel);
      wheel -= steps;
      zoom(steps);
    },
    { passive: false },
  );
  window.addEventListener('keydown', (event) => {
    audio.unlocked = true;
    unlockAudio();
    if (event.key === 'Escape' && !event.repeat) {
      pauseRequest();
    }
  });
  // Called away: the page hidden, or the phone turned upright under the rotate hint.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      pauseRequest();
    }
  });
  const portrait = window.matchMedia('(orientation: portrait)');
  portrait.addEventListener('change', () => {
    if (portrait.matches) {
      pauseRequest();
    }
  });
  const developerReadout = new URLSearchParams(window.location.search).has('fps');

  // Frames: the module reports each drawn frame and how long its work took.
  const kKeptFrames = 600;
  const frames = { first: null, work: [], intervals: [], last: null, counted: 0 };
  let resolveReady;
  const ready = new Promise((resolve) => {
    resolveReady = resolve;
  });
  function frameDrawn(workMilliseconds) {
    if (frames.first === null) {
      // Milliseconds since navigation started.
      frames.first = performance.now();
      document.getElementById('loading').classList.add('done');
      resolveReady();
    }
    frames.counted += 1;
    frames.work.push(workMilliseconds);
    if (frames.work.length > kKeptFrames) {
      frames.work.splice(0, frames.work.length - kKeptFrames);
    }
    const now = performance.now();
    if (frames.last !== null) {
      frames.intervals.push(now - frames.last);
      if (frames.intervals.length > kKeptFrames) {
        frames.intervals.splice(0, frames.intervals.length - kKeptFrames);
      }
    }
    frames.last = now;
  }

  function fail(reason) {
    document.getElementById('loading').classList.add('done');
    document.getElementById('failed-reason').textContent = String(reason);
    document.getElementById('failed').classList.add('shown');
  }

  const game = { module: null, handle: 0 };

  // Replays. A replay shared from the page is a link to the page with the replay in its
  // fragment, which the browser never sends to a server; the page opens such a link with the
  // replay showing, and takes replay files the player picks.
  function withBytes(bytes, use) {
    const m = game.module;
    const at = m._malloc(Math.max(bytes.length, 1));
    try {
      m.HEAPU8.set(bytes, at);
      return use(at, bytes.length);
    } finally {
      m._free(at);
    }
  }
  function openReplay(bytes, from) {
    if (game.handle !== 0) {
      withBytes(bytes, (at, size) => game.module.ccall('mw_open_replay', null, ['number', 'number', 'number', 'string'], [game.handle, at, size, from]));
    }
  }
  function openReplayLinkInAddress() {
    if (window.location.hash.startsWith('#replay=')) {
      openReplay(new TextEncoder().encode(window.location.href), 'a link');
      history.replaceState(history.state, '', window.location.href.split('#')[0]);
    }
  }
  window.addEventListener('hashchange', openReplayLinkInAddress);
  const replayFile = document.createElement('input');
  replayFile.type = 'file';
  replayFile.accept = '.mwreplay,application/octet-stream,text/plain';
  replayFile.style.display = 'none';
  document.body.appendChild(replayFile);
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    if (file) {
      openReplay(new Uint8Array(await file.arrayBuffer()), file.name);
    }
    replayFile.value = '';
  });
  let lastShared = '';
  function shareLink(link) {
    lastShared = link;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).catch((e) => console.warn('mergewave: the link could not be copied:', e));
    }
  }

  const page = {
    fitCanvas,
    paint,
    canvasKept: () => pixelsKept,
    upload,
    drawShapes,
    storageAvailable,
    storageRead,
    storageWrite,
    storageRemove,
    progressKept: (kept) => document.getElementById('notice').classList.toggle('shown', !kept),
    // The languages the game chooses from, and the one it shows (see page-language.js).
    languages: () => (self.mergewaveLanguage ? self.mergewaveLanguage.device.join(',') : ''),
    languageOverride: () => (self.mergewaveLanguage ? self.mergewaveLanguage.override : ''),
    languageShown: (code) => self.mergewaveLanguage && self.mergewaveLanguage.show(code),
    openLink,
    canPlay,
    playVoice,
    stopVoice,
    setBus,
    frameDrawn,
    registerGame: (handle) => {
      game.handle = handle;
      tellGameAboutPersistence();
      if (developerReadout) {
        game.module._mw_show_frame_rate(handle, 1);
      }
      openReplayLinkInAddress();
    },
    shareLink,
    askForReplayFile: () => replayFile.click(),
  };

  function loaded() {
    if (game.handle === 0) {
      throw new Error('mergewave: the game is still loading');
    }
    return game.module;
  }

  // For tests and tools: the script runner's protocol on the running game.
  window.mergewave = {
    version: build.version,
    ready,
    // Runs script lines (several may be given, one per line) and returns what
    // `mergewave script` prints for them.
    run(text) {
      const m = loaded();
      const lines = String(text).split(/\r?\n/);
      if (lines.length > 1 && lines[lines.length - 1] === '') {
        lines.pop();
      }
      let printed = '';
      for (const line of lines) {
        printed += m.ccall('mw_run_line', 'string', ['number', 'string'], [game.handle, line]);
      }
      return printed;
    },
    // What `mergewave script` would exit with if the lines run so far were the script.
    status() {
      return loaded()._mw_script_status(game.handle);
    },
    // From now on only script lines advance the game, on the runner's services, from the
    // runner's start with this seed.
    beginScript(seed = '0') {
      const m = loaded();
      if (m.ccall('mw_begin_script', 'number', ['number', 'string'], [game.handle, String(seed)]) !== 1) {
        throw new Error(`mergewave: a seed is an unsigned 64-bit decimal number, got '${seed}'`);
      }
    },
    // Where an object shows, in CSS pixels of the page.
    locate(selector) {
      const m = loaded();
      const out = m._malloc(16);
      try {
        const error = m.ccall('mw_locate', 'string', ['number', 'string', 'number'], [game.handle, selector, out]);
        if (error !== '') {
          throw new Error(`mergewave: ${error}`);
        }
        const ratio = canvas.width / canvas.getBoundingClientRect().width;
        const [left, top, width, height] = Array.from(m.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
        const rect = canvas.getBoundingClientRect();
        return {
          x: rect.left + left / ratio,
          y: rect.top + top / ratio,
          width: width / ratio,
          height: height / ratio,
        };
      } finally {
        m._free(out);
      }
    },
    // The interface element that takes the pointer at a point of the page (CSS pixels), or
    // null where a tap reaches the board.
    interfaceAt(x, y) {
      const m = loaded();
      const rect = canvas.getBoundingClientRect();
      const ratio = canvas.width / rect.width;
      const name = m.ccall('mw_interface_at', 'string', ['number', 'number', 'number'], [game.handle, (x - rect.left) * ratio, (y - rect.top) * ratio]);
      return name === '' ? null : name;
    },
    keepsProgress() {
      return loaded()._mw_keeps_progress(game.handle) === 1;
    },
    // Replays: open one (its bytes, or a text with a replay link), play one again here as
    // `mergewave verify` does and get its line, the viewer's state and its buttons, and the
    // last link the page shared.
    openReplay(given, from = 'a test') {
      loaded();
      openReplay(typeof given === 'string' ? new TextEncoder().encode(given) : new Uint8Array(given), from);
    },
    verifyReplay(given) {
      const m = loaded();
      const bytes = typeof given === 'string' ? new TextEncoder().encode(given) : new Uint8Array(given);
      return withBytes(bytes, (at, size) => m.ccall('mw_verify_replay', 'string', ['number', 'number', 'number'], [game.handle, at, size]));
    },
    viewerState() {
      return loaded().ccall('mw_viewer_state', 'string', ['number'], [game.handle]);
    },
    // 0 pause, 1 to 4 the speeds 1x to 8x, 6 follow, 7 close, 8 watch again.
    pressViewer(control) {
      loaded()._mw_press_viewer(game.handle, control);
    },
    lastReplayLink: () => lastShared,
    // Where a button of the card that shows is, in CSS pixels of the page, or null.
    cardButton(index) {
      const m = loaded();
      const out = m._malloc(16);
      try {
        if (m._mw_card_button(game.handle, index, out) !== 1) {
          return null;
        }
        const rect = canvas.getBoundingClientRect();
        const ratio = canvas.width / rect.width;
        const [left, top, width, height] = Array.from(m.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
        return { x: rect.left + left / ratio, y: rect.top + top / ratio, width: width / ratio, height: height / ratio };
      } finally {
        m._free(out);
      }
    },
    // Whether the browser promised to keep the site's storage under pressure: true, false, or
    // null while it has not answered.
    storagePersisted: () => persistence.granted,
    // How many sounds the page started, and whether the first touch unlocked sound.
    soundsStarted: () => audio.started,
    soundUnlocked: () => audio.context !== null && audio.context.state === 'running',
    soundsDecoded: () => audio.clips.size,
    soundGraph,
    renderThroughLimiter,
    // Milliseconds from navigation to the first frame on the canvas.
    firstFrameMilliseconds: () => frames.first,
    // How long the game worked on each of the last frames, in milliseconds.
    frameWork: () => frames.work.slice(),
    // Milliseconds between the last frames drawn.
    frameIntervals: () => frames.intervals.slice(),
    // Frames drawn since the page opened, to tell which of the last ones came after a moment.
    framesCounted: () => frames.counted,
    // Frames painted only where they changed, and the last frame painted again whole.
    framesPaintedInPart: () => paintedInPart,
    paintLastFrameWhole,
  };

  startAudio();
  askToPersist();
  // A new build installed beside the running one waits: the notice offers it, and a tap lets
  // it take over and reloads the page on it.
  function offerUpdate(registration) {
    const notice = document.getElementById('update');
    notice.classList.add('shown');
    notice.onclick = () => {
      if (registration.waiting) {
        navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload(), { once: true });
        registration.waiting.postMessage('take-over');
      } else {
        window.location.reload();
      }
    };
  }
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker
        .register('sw.js')
        .then((registration) => {
          if (registration.waiting && navigator.serviceWorker.controller) {
            offerUpdate(registration);
          }
          registration.addEventListener('updatefound', () => {
            const installing = registration.installing;
            installing?.addEventListener('statechange', () => {
              // Installed while another build controls the page: an update, not the first visit.
              if (installing.state === 'installed' && navigator.serviceWorker.controller) {
                offerUpdate(registration);
              }
            });
          });
        })
        .catch((e) => console.warn('mergewave: no offline play:', e));
    });
  }
  if (typeof createMergewave !== 'function' || typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly.');
    return;
  }
  // The object given is the module itself, so the page can reach the game's functions from
  // the moment main() hands it the handle.
  game.module = { mwPage: page, printErr: (text) => console.warn(text) };
  createMergewave(game.module).catch((e) => fail(e));
})();
