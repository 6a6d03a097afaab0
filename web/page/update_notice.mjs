// The service worker keeps the build for offline play. A new build installed beside the
// running one waits: the notice offers it, and a tap lets it take over and reloads the page
// on it.
function offerUpdate(registration) {
  const notice = document.getElementById('update');
  notice.classList.add('shown');
  notice.onclick = () => {
    if (registration.waiting) {
      navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload(), { once: true });
      registration.waiting.postMessage('take-over');
    } else {
      window.location.reload();
    }
  };
}

export function registerWorkerOnLoad() {
  if (!('serviceWorker' in navigator)) {
    return;
  }
  window.addEventListener('load', () => {
    navigator.serviceWorker
      .register('sw.js')
      .then((registration) => {
        if (registration.waiting && navigator.serviceWorker.controller) {
          offerUpdate(registration);
        }
        registration.addEventListener('updatefound', () => {
          const installing = registration.installing;
          installing?.addEventListener('statechange', () => {
            // Installed while another build controls the page: an update, not the first visit.
            if (installing.state === 'installed' && navigator.serviceWorker.controller) {
              offerUpdate(registration);
            }
          });
        });
      })
      .catch((e) => console.warn('mergewave: no offline play:', e));
  });
}
