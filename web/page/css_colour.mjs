// The CSS colour of a colour packed as the module sends it (red in the low byte, alpha in the
// high one), each worked out once.
export function makeCssColours() {
  const colours = new Map();
  return function cssColour(packed) {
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
  };
}
