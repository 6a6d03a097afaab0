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

// Registers the worker once the page has loaded. The promise it gives settles once the worker
// has kept this build (or cannot): files fetched before that, on a first visit, would be
// fetched twice, once by the page and once by the worker keeping them.
export function registerWorkerOnLoad() {
  if (!('serviceWorker' in navigator)) {
    return Promise.resolve();
  }
  return new Promise((settled) => {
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
          const first = navigator.serviceWorker.controller ? null : registration.installing || registration.waiting;
          if (first === null) {
            settled();
            return;
          }
          first.addEventListener('statechange', () => {
            if (first.state === 'activated' || first.state === 'redundant') {
              settled();
            }
          });
        })
        .catch((e) => {
          console.warn('mergewave: no offline play:', e);
          settled();
        });
    });
  });
}
