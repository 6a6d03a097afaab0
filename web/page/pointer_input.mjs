// The pointer: the first finger down (or the mouse's main button) is the game's pointer until
// it lifts. A second finger makes it a pinch: the pointer is let go without a click or a
// drag, and every quarter more or less between the fingers is a zoom step, until all lift.
// The wheel zooms too. `onPress` hears of every pointer that goes down, before the game does.
const kDown = 0;
const kMove = 1;
const kUp = 2;
const kCancel = 3;
const kPinchStep = 1.25;

// `view` is the canvas's fit (canvas_fit.mjs): the pointer is in the game's pixels.
export function listenToPointer(view, game, onPress) {
  const canvas = view.canvas;
  let primary = null;
  const touches = new Map();
  let pinch = null;

  function toCanvas(event) {
    const rect = canvas.getBoundingClientRect();
    const ratio = view.perCssPixel();
    return [(event.clientX - rect.left) * ratio, (event.clientY - rect.top) * ratio];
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
  function touchDistance() {
    const [a, b] = Array.from(touches.values());
    return Math.hypot(a[0] - b[0], a[1] - b[1]);
  }

  canvas.addEventListener('pointerdown', (event) => {
    onPress();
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
  // A notch a step; a touchpad's small turns add up.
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
}
