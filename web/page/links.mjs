// Only mail and secure web links leave the page; the module checks as well.
const kOpenableLink = /^(mailto:|https:\/\/)[^\s\u0000-\u001f\u007f-\u009f]+$/;

export function openLink(url) {
  if (!kOpenableLink.test(url)) {
    console.error(`mergewave: refused to open '${url}'`);
    return;
  }
  if (url.startsWith('mailto:')) {
    const anchor = document.createElement('a');
    anchor.href = url;
    anchor.click();
  } else {
    window.open(url, '_blank', 'noopener,noreferrer');
  }
}
