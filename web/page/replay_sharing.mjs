// Replays. A replay shared from the page is a link to the page with the replay in its
// fragment, which the browser never sends to a server; the page opens such a link with the
// replay showing, and takes replay files the player picks.
import { withBytes } from './module_memory.mjs';

export function makeReplaySharing(game) {
  function open(bytes, from) {
    if (game.handle !== 0) {
      withBytes(game, bytes, (at, size) => game.module.ccall('mw_open_replay', null, ['number', 'number', 'number', 'string'], [game.handle, at, size, from]));
    }
  }
  function openLinkInAddress() {
    if (window.location.hash.startsWith('#replay=')) {
      open(new TextEncoder().encode(window.location.href), 'a link');
      history.replaceState(history.state, '', window.location.href.split('#')[0]);
    }
  }
  window.addEventListener('hashchange', openLinkInAddress);
  const replayFile = document.createElement('input');
  replayFile.type = 'file';
  replayFile.accept = '.mwreplay,application/octet-stream,text/plain';
  replayFile.style.display = 'none';
  document.body.appendChild(replayFile);
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    if (file) {
      open(new Uint8Array(await file.arrayBuffer()), file.name);
    }
    replayFile.value = '';
  });
  function shareLink(link) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).catch((e) => console.warn('mergewave: the link could not be copied:', e));
    }
  }
  return { open, openLinkInAddress, shareLink, askForReplayFile: () => replayFile.click() };
}

// A replay given as its bytes, or as a text with a replay link.
export function replayBytes(given) {
  return typeof given === 'string' ? new TextEncoder().encode(given) : new Uint8Array(given);
}
