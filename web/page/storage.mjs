// Storage. A browser may refuse it outright (storage switched off, some private windows) or
// later (full): the module then keeps progress in memory and asks for the notice, which says
// which of the two it is.
import { shownText } from './page_language.mjs';

const kProbeKey = 'mergewave.probe';
const kNotKept = 'This browser does not keep data for this page: your progress is lost when you close it.';
const kFull = "This browser's storage for this page is full: progress from now on is lost when you close it.";

// Whether the last write was refused for want of room, rather than storage being off.
let lastRefusalWasFull = false;

// The name browsers give it; older ones only a code (22, or Firefox's 1014).
function isQuotaExceeded(e) {
  return e instanceof DOMException && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22 || e.code === 1014);
}

export function storageAvailable() {
  try {
    window.localStorage.setItem(kProbeKey, '1');
    window.localStorage.removeItem(kProbeKey);
    return true;
  } catch (e) {
    // A full storage still holds the progress kept so far: it is read, and the first write
    // that does not fit brings the notice.
    lastRefusalWasFull = isQuotaExceeded(e);
    return lastRefusalWasFull;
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
    lastRefusalWasFull = isQuotaExceeded(e);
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
  const notice = document.getElementById('notice');
  if (!kept) {
    notice.dataset.text = lastRefusalWasFull ? 'page.full' : 'page.not_kept';
    notice.textContent = shownText(notice.dataset.text, lastRefusalWasFull ? kFull : kNotKept);
  }
  notice.classList.toggle('shown', !kept);
}
