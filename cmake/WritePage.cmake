# Copies the page's files beside the built game: cmake -DSOURCE=web -DOUT=page -DICONS=icons -P.
# The service worker's cache is named after the build's own files, so a new build replaces it.
file(SHA256 ${OUT}/runaway.wasm wasm_hash)
file(SHA256 ${OUT}/runaway.data data_hash)
file(SHA256 ${OUT}/runaway.js js_hash)
string(SHA256 build "${wasm_hash}${data_hash}${js_hash}")
string(SUBSTRING ${build} 0 16 BUILD)
foreach(page_file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${page_file} ${OUT}/${page_file} COPYONLY)
endforeach()
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
foreach(size 64 128 256 512)
  configure_file(${ICONS}/${size}x${size}/apps/runaway.png ${OUT}/icons/runaway-${size}.png COPYONLY)
endforeach()
