# The browser build (the `web` preset, Emscripten's toolchain, CMAKE_FIND_ROOT_PATH at the sysroot that
# scripts/web-sysroot builds from Debian's sources). The sysroot installs only the static targets of
# the SDL libraries: the names the rest of the build links are aliases of them. Never -lSDL2_mixer or
# -sUSE_SDL: those name the compiler's download-only ports.
foreach(lib SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# The build-time tools are native programs: their outputs come from a native build (its rendered audio
# and the page's pictures of web-art), which scripts/web makes first.
set(MARBLE_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build/dev" CACHE PATH "a native build with targets sounds, web_art")
set(MARBLE_NATIVE_ASSETS "${MARBLE_NATIVE_BUILD}/assets")
set(MARBLE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")

# The compiler of this toolchain has only the experimental coroutine library, and says so.
set(MARBLE_WEB_FLAGS -fexceptions -Wno-deprecated-experimental-coroutine)
set(MARBLE_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    "--js-library=${CMAKE_SOURCE_DIR}/web/library.js")
foreach(t engine game marble_app)
  target_compile_options(${t} PUBLIC ${MARBLE_WEB_FLAGS})
endforeach()

# The page's data: levels and fonts from this build's assets, the audio from the native build. The
# picture pack is left out: it is baked for one desktop window size the browser never has.
set(WEB_DATA "${CMAKE_BINARY_DIR}/web-data")
set(WEB_DATA_STAMP "${CMAKE_BINARY_DIR}/web-data.stamp")
add_custom_command(OUTPUT ${WEB_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${WEB_DATA}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${MARBLE_ASSET_DIR}" "${WEB_DATA}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${WEB_DATA}/pictures.pack"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${MARBLE_NATIVE_ASSETS}/audio" "${WEB_DATA}/audio"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${WEB_DATA}/audio/.rendered"
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA_STAMP}
  DEPENDS assets "${MARBLE_NATIVE_ASSETS}/audio/.rendered" "${MARBLE_NATIVE_BUILD}/web-page-art/icon-192.png"
  COMMENT "Gathering the page's data")
add_custom_target(web_data DEPENDS ${WEB_DATA_STAMP})

set_target_properties(marble-elements PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${MARBLE_WEB_OUT}")
add_dependencies(marble-elements web_data)
target_link_options(marble-elements PRIVATE ${MARBLE_WEB_LINK} -sMINIFY_HTML=0 -sENVIRONMENT=web -lidbfs.js
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${WEB_DATA}@/assets")
set_property(TARGET marble-elements APPEND PROPERTY LINK_DEPENDS
             "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library.js;${WEB_DATA_STAMP}")

# The installable page: manifest, icons and backdrop, and a service worker whose cache is named after
# the files it keeps, so a new build replaces the old one and the game runs offline after one visit.
add_custom_command(TARGET marble-elements POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest"
          "${MARBLE_NATIVE_BUILD}/web-page-art/icon-192.png" "${MARBLE_NATIVE_BUILD}/web-page-art/icon-512.png"
          "${MARBLE_NATIVE_BUILD}/web-page-art/icon-maskable-512.png" "${MARBLE_NATIVE_BUILD}/web-page-art/background.png"
          "${MARBLE_WEB_OUT}/"
  COMMAND ${CMAKE_COMMAND} -DOUT=${MARBLE_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P "${CMAKE_SOURCE_DIR}/web/make-sw.cmake"
  VERBATIM)
