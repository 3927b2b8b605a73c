# Writes OUT/sw.js from TEMPLATE: the page's files with the SHA-256 of each, and a version made of
# those hashes and the template's own text.
set(files index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png
          icon-maskable-512.png background.png favicon.ico)
file(READ "${TEMPLATE}" text)
string(SHA256 hashes "${text}")
set(list "")
foreach(f IN LISTS files)
  file(SHA256 "${OUT}/${f}" h)
  string(APPEND hashes "${h}")
  # The site's root is its index.html.
  if(f STREQUAL "index.html")
    string(APPEND list "\n  './': '${h}',")
  endif()
  string(APPEND list "\n  './${f}': '${h}',")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 12 version)
string(REPLACE "@VERSION@" "${version}" text "${text}")
string(REPLACE "@FILES@" "${list}\n" text "${text}")
file(WRITE "${OUT}/sw.js.new" "${text}")
file(COPY_FILE "${OUT}/sw.js.new" "${OUT}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}/sw.js.new")
