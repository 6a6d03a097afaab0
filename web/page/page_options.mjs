// What the page's address asks for: ?draw=shapes draws every sprite shape by shape, as before
// there were atlas pages; ?fps shows the frame rate; ?scale=S paints at the share S of the
// game's pixels (0.5 to 1, the render scale's steps) rather than following the frames, 0 when
// not asked.
export function pageOptions(search) {
  const query = new URLSearchParams(search);
  const scale = Number(query.get('scale'));
  return {
    drawShapes: query.get('draw') === 'shapes',
    developerReadout: query.has('fps'),
    renderScale: scale >= 0.5 && scale <= 1 ? scale : 0,
  };
}
