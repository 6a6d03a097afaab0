// The page draws under a phone's cut-outs (viewport-fit=cover) and the game keeps its
// interface out of them. The browser tells where they are only to CSS, through
// env(safe-area-inset-*), so a probe in the page takes them as its padding; the game hears
// them in CSS pixels at the start and whenever the window changes (the phone turned round, the
// browser's bars coming and going).
export function makeSafeArea(game, probe) {
  let told = null;

  function measured() {
    const style = getComputedStyle(probe);
    return [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map((v) => parseFloat(v) || 0);
  }

  function tell() {
    if (game.handle === 0) {
      return;
    }
    const now = measured();
    if (told === null || now.some((v, i) => v !== told[i])) {
      told = now;
      game.module._mw_safe_area(game.handle, ...now);
    }
  }

  window.addEventListener('resize', tell);
  window.addEventListener('orientationchange', tell);
  window.visualViewport?.addEventListener('resize', tell);
  return { tell };
}
