// Backups of the player's progress. A backup made in the page is a link to the page with the
// backup in its fragment, which the browser never sends to a server, put on the clipboard,
// and a file downloaded beside it; the page opens such a link by asking whether to restore
// it, and takes backup files the player picks.
import { withBytes } from './module_memory.mjs';

export function makeProgressBackups(game) {
  function open(bytes, from) {
    if (game.handle !== 0) {
      withBytes(game, bytes, (at, size) => game.module.ccall('mw_open_backup', null, ['number', 'number', 'number', 'string'], [game.handle, at, size, from]));
    }
  }
  function openLinkInAddress() {
    if (window.location.hash.startsWith('#progress=')) {
      open(new TextEncoder().encode(window.location.href), 'a link');
      // A reload must not ask again, nor the address keep the progress where others see it.
      history.replaceState(history.state, '', window.location.href.split('#')[0]);
    }
  }
  window.addEventListener('hashchange', openLinkInAddress);
  const backupFile = document.createElement('input');
  backupFile.type = 'file';
  backupFile.accept = '.mwprogress,application/octet-stream,text/plain';
  backupFile.style.display = 'none';
  document.body.appendChild(backupFile);
  backupFile.addEventListener('change', async () => {
    const file = backupFile.files[0];
    if (file) {
      open(new Uint8Array(await file.arrayBuffer()), file.name);
    }
    backupFile.value = '';
  });
  function share(link, bytes, name) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).catch((e) => console.warn('mergewave: the link could not be copied:', e));
    }
    const address = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const download = document.createElement('a');
    download.href = address;
    download.download = name;
    download.style.display = 'none';
    document.body.appendChild(download);
    download.click();
    download.remove();
    // The download has its bytes once it started; a minute is long past that.
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  }
  return { open, openLinkInAddress, share, askForBackupFile: () => backupFile.click() };
}
