// The game's interface in the page's document, for screen readers and the keyboard: every
// control a finger could tap now is a <button> over the canvas where it shows, named as the game
// shows it (in the player's language), in the scene's order; the figures that change are read
// out politely, at most every second and a half. The game keeps a version of each part
// (mw_mirror_versions) and the page reads a part again only when its version moved on.
//
// The buttons take no pointer: a finger or the mouse goes through them to the canvas. A press
// of one (Enter, Space, a screen reader's) asks the game for a tap at its centre, which it gives
// itself in the next frame as a finger's, recorded as one; where something else has come over
// the control meanwhile, the game does nothing.
const kFigureMilliseconds = 1500;

export function makeInterfaceMirror(game, view) {
  const controls = document.getElementById('controls');
  const figures = document.getElementById('figures');
  const meanings = document.getElementById('meanings');
  const buttons = new Map();
  const said = new Map();
  let seen = [];
  let order = [];
  let figuresDue = 0;

  function lines(name) {
    const text = game.module.ccall(name, 'string', ['number'], [game.handle]);
    return text.split('\n').filter(Boolean).map((line) => line.split('\t'));
  }

  function press(id) {
    if (game.handle !== 0) {
      game.module.ccall('mw_press_mirrored', 'number', ['number', 'string'], [game.handle, id]);
    }
  }

  // The name is clipped to nothing, so that it is read but never drawn over the canvas's own;
  // a description is a line of its own, out of sight.
  function button(id, name, description) {
    let made = buttons.get(id);
    if (!made) {
      made = document.createElement('button');
      made.type = 'button';
      made.id = `mw-${id}`;
      made.append(document.createElement('span'));
      made.addEventListener('click', () => press(id));
      buttons.set(id, made);
    }
    if (made.firstChild.textContent !== name) {
      made.firstChild.textContent = name;
    }
    describe(made, `mw-${id}-means`, description);
    return made;
  }

  function describe(element, id, description) {
    let line = document.getElementById(id);
    if (description && !line) {
      line = document.createElement('p');
      line.id = id;
      meanings.append(line);
      element.setAttribute('aria-describedby', id);
    }
    if (line && line.textContent !== (description || '')) {
      line.textContent = description || '';
    }
  }

  function forget(element) {
    element.remove();
    document.getElementById(`${element.id}-means`)?.remove();
  }

  // Buttons that stay are left where they are, so that focus stays on them; one that goes takes
  // the focus to the first control, as a new screen or a card comes.
  function rebuild() {
    const focused = controls.contains(document.activeElement) ? document.activeElement : null;
    const shown = lines('mw_mirror_controls');
    order = shown.map(([id, name, description]) => button(id, name, description));
    const kept = new Set(order);
    for (const [id, made] of buttons) {
      if (!kept.has(made)) {
        forget(made);
        buttons.delete(id);
      }
    }
    let at = controls.firstChild;
    for (const made of order) {
      if (at === made) {
        at = at.nextSibling;
      } else {
        controls.insertBefore(made, at);
      }
    }
    if (focused && document.activeElement !== focused) {
      (focused.isConnected ? focused : order[0])?.focus();
    }
  }

  function place() {
    const m = game.module;
    const at = m._mw_mirror_places(game.handle) >> 2;
    const ratio = view.perCssPixel();
    order.forEach((made, i) => {
      const [left, top, width, height] = m.HEAPF32.subarray(at + 4 * i, at + 4 * i + 4);
      Object.assign(made.style, { left: `${left / ratio}px`, top: `${top / ratio}px`, width: `${width / ratio}px`, height: `${height / ratio}px` });
    });
  }

  // A figure that stays keeps its element, so that only what changed is read out; its
  // explanation, when the game has one, is its description.
  function sayFigures() {
    const now = new Set();
    for (const [id, text, explanation] of lines('mw_mirror_figures')) {
      now.add(id);
      let line = said.get(id);
      if (!line) {
        line = document.createElement('p');
        line.id = `mw-${id}`;
        said.set(id, line);
        figures.append(line);
      }
      if (line.textContent !== text) {
        line.textContent = text;
      }
      describe(line, `mw-${id}-means`, explanation);
    }
    for (const [id, line] of said) {
      if (!now.has(id)) {
        forget(line);
        said.delete(id);
      }
    }
  }

  // The pointer takes over from the keyboard.
  view.canvas.addEventListener('pointerdown', () => {
    if (controls.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  });

  return {
    controls,
    // After every frame the game drew.
    frame() {
      if (game.handle === 0) {
        return;
      }
      const m = game.module;
      const at = m._mw_mirror_versions(game.handle) >> 2;
      const [forControls, forPlaces, forFigures] = m.HEAPU32.subarray(at, at + 3);
      if (forControls !== seen[0]) {
        rebuild();
      }
      if (forPlaces !== seen[1]) {
        place();
      }
      const now = performance.now();
      if (forFigures !== seen[2] && now >= figuresDue) {
        sayFigures();
        figuresDue = now + kFigureMilliseconds;
        seen[2] = forFigures;
      }
      seen[0] = forControls;
      seen[1] = forPlaces;
    },
  };
}
