// How many frames the page drew, how long the game worked on each and the time between them,
// followed at the module's report of each frame.
const kKeptFrames = 600;

export function frameCounts(page) {
  const frames = { work: [], intervals: [], last: null, counted: 0 };
  const frameDrawn = page.frameDrawn;
  page.frameDrawn = (workMilliseconds) => {
    frameDrawn(workMilliseconds);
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
  };
  return {
    // How long the game worked on each of the last frames, in milliseconds.
    frameWork: () => frames.work.slice(),
    // Milliseconds between the last frames drawn.
    frameIntervals: () => frames.intervals.slice(),
    // Frames drawn since the page opened, to tell which of the last ones came after a moment.
    framesCounted: () => frames.counted,
  };
}
