// Storage. A browser may refuse it outright (storage switched off, some private windows) or
// later (full): the module then keeps progress in memory and asks for the notice.
const kProbeKey = 'mergewave.probe';

export function storageAvailable() {
  try {
    window.localStorage.setItem(kProbeKey, '1');
    window.localStorage.removeItem(kProbeKey);
    return true;
  } catch (e) {
    return false;
  }
}

export function storageRead(key) {
  try {
    return window.localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}

export function storageWrite(key, value) {
  try {
    window.localStorage.setItem(key, value);
    return true;
  } catch (e) {
    return false;
  }
}

export function storageRemove(key) {
  try {
    window.localStorage.removeItem(key);
  } catch (e) {
    // Nothing to do: the module reads what is left as it would after a closed page.
  }
}

export function showProgressKept(kept) {
  document.getElementById('notice').classList.toggle('shown', !kept);
}
