// Tells the game how the download of the assets that follow the first frame is going (the page
// fetches them: index.html, `hsLater`): 0 arriving, 1 arrived, 2 failed; `progress` gets the
// share that has arrived.
var LibraryHoofstrideLaterAssets = {
  hs_page_later_assets: function(progress) {
    var later = window.hsLater;
    var share = later && later.total > 0 ? Math.min(1, later.loaded / later.total) : 0;
    HEAPF32[progress >> 2] = share;
    if (!later || later.state === 'arriving') {
      return 0;
    }
    return later.state === 'arrived' ? 1 : 2;
  },
};
mergeInto(LibraryManager.library, LibraryHoofstrideLaterAssets);
