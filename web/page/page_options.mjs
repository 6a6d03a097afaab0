// What the page's address asks for: ?draw=shapes draws every sprite shape by shape, as before
// there were atlas pages; ?fps shows the frame rate.
export function pageOptions(search) {
  const query = new URLSearchParams(search);
  return { drawShapes: query.get('draw') === 'shapes', developerReadout: query.has('fps') };
}
