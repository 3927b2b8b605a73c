# The browser build (the `web` preset, Emscripten's toolchain, CMAKE_FIND_ROOT_PATH at the sysroot that
# scripts/web-sysroot builds from Debian's sources). The sysroot installs only the static targets of
# the SDL libraries: the names the rest of the build links are aliases of them. Never -lSDL2_ttf or
# -sUSE_SDL: those name the compiler's download-only ports.
foreach(lib SDL2 SDL2_ttf SDL2_image)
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
    "--js-library=${CMAKE_SOURCE_DIR}/web/library.js" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[marble_web_init]")
foreach(t engine game_rules game_runtime game_ui marble_app)
  target_compile_options(${t} PUBLIC ${MARBLE_WEB_FLAGS})
endforeach()

# The page's data: levels and fonts from this build's assets, the audio from the native build. The
# picture pack is left out: it is baked for one desktop window size the browser never has. The fonts
# keep only the glyphs of web/font-glyphs.txt (about 35 kB instead of 1.4 MB); a character the font
# lacks fails the build.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(WEB_DATA "${CMAKE_BINARY_DIR}/web-data")
set(WEB_GLYPHS "${CMAKE_SOURCE_DIR}/web/font-glyphs.txt")
set(WEB_FONT_SUBSET)
foreach(face DejaVuSans DejaVuSans-Bold)
  list(APPEND WEB_FONT_SUBSET COMMAND ${PYFTSUBSET} "${MARBLE_FONT_SOURCE}/${face}.ttf"
       "--unicodes-file=${WEB_GLYPHS}" "--layout-features=*" --no-ignore-missing-unicodes
       "--drop-tables+=FFTM" "--output-file=${WEB_DATA}/fonts/${face}.ttf")
endforeach()
set(WEB_DATA_STAMP "${CMAKE_BINARY_DIR}/web-data.stamp")
add_custom_command(OUTPUT ${WEB_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${WEB_DATA}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${MARBLE_ASSET_DIR}" "${WEB_DATA}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${WEB_DATA}/pictures.pack"
  ${WEB_FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${MARBLE_NATIVE_ASSETS}/audio" "${WEB_DATA}/audio"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${WEB_DATA}/audio/.rendered"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${MARBLE_NATIVE_ASSETS}/audio" "${MARBLE_ASSET_DIR}/audio"
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA_STAMP}
  DEPENDS assets "${WEB_GLYPHS}" "${MARBLE_NATIVE_ASSETS}/audio/.rendered" "${MARBLE_NATIVE_BUILD}/web-page-art/icon-192.png"
  COMMENT "Gathering the page's data"
  VERBATIM)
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
          "${MARBLE_NATIVE_BUILD}/web-page-art/favicon.ico"
          "${MARBLE_WEB_OUT}/"
  COMMAND ${CMAKE_COMMAND} -DOUT=${MARBLE_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P "${CMAKE_SOURCE_DIR}/web/make-sw.cmake"
  VERBATIM)

# The browser build's own tests, under Debian's node: the rules, the save-file codec and the scene
# tests that need no window, in one program on the host's files (NODERAWFS), plus the page played in
# the browsers (label e2e).
option(MARBLE_WEB_TESTS "Build the browser build's tests" ON)
if(MARBLE_WEB_TESTS)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  set(WEB_TEST_SOURCES)
  foreach(pattern rules/PlainBoard_test rules/LevelData_test rules/PuzzleCode_test rules/PuzzleRecipe_test
                  rules/LevelGenerator_test board/MarbleRun_scene_test
                  board/LevelLoader_scene_test savefile/*_test progress/*_test progress/SaveLoad_scene_test
                  engine/FileSystem_test engine/KeyValueStore_test engine/Sequence_test
                  engine/RecordRoundTrip_test flow/GameFlow_scene_test content/FontGlyphs_test)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${pattern}.cpp")
    list(APPEND WEB_TEST_SOURCES ${found})
  endforeach()
  # Kills its own writer process mid-save: there are no processes in the browser.
  list(REMOVE_ITEM WEB_TEST_SOURCES "${CMAKE_SOURCE_DIR}/tests/progress/SaveCrashSafety_test.cpp")
  # The browser has one page per data directory and no flock to hold it with.
  list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX "/DirectoryLock_test\\.cpp$")
  file(GLOB WEB_TEST_SUPPORT CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
  add_executable(web_tests ${WEB_TEST_SOURCES} ${WEB_TEST_SUPPORT})
  target_include_directories(web_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(web_tests PRIVATE MARBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               MARBLE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_compile_options(web_tests PRIVATE ${MARBLE_WEB_FLAGS})
  target_link_libraries(web_tests PRIVATE marble_app game_ui gtest gmock marble_warnings)
  target_link_options(web_tests PRIVATE ${MARBLE_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  add_dependencies(web_tests web_data)
  set_property(TARGET web_tests APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library.js")
  # Debian's node (another may come first on PATH).
  find_program(NODE node PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(NODE node REQUIRED)
  add_test(NAME web.unit COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:web_tests>)
  set_tests_properties(web.unit PROPERTIES LABELS unit TIMEOUT 600
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # The player's path in every engine (tests/web/engines.js): Chromium as web.e2e, then Firefox
  # headless and in a window on software WebGL, and WebKit.
  add_test(NAME web.e2e COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/e2e.js" "${MARBLE_WEB_OUT}"
                                "${CMAKE_BINARY_DIR}/web-e2e.png")
  set_tests_properties(web.e2e PROPERTIES LABELS e2e TIMEOUT 300)
  foreach(engine firefox firefox-window webkit)
    add_test(NAME web.e2e.${engine} COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/e2e.js" "${MARBLE_WEB_OUT}"
                                            "${CMAKE_BINARY_DIR}/web-e2e-${engine}.png" ${engine})
    set_tests_properties(web.e2e.${engine} PROPERTIES LABELS e2e TIMEOUT 300)
  endforeach()
  # A second build published on a plain static host reaches the open page.
  add_test(NAME web.update COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/update.js" "${MARBLE_WEB_OUT}"
                                   "${CMAKE_SOURCE_DIR}" "${CMAKE_COMMAND}")
  set_tests_properties(web.update PROPERTIES LABELS e2e TIMEOUT 300)
  add_test(NAME web.storage COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/storage.js" "${MARBLE_WEB_OUT}"
                                    "${CMAKE_BINARY_DIR}/web-storage")
  set_tests_properties(web.storage PROPERTIES LABELS e2e TIMEOUT 300)
  add_test(NAME web.links COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/links.js" "${MARBLE_WEB_OUT}")
  set_tests_properties(web.links PROPERTIES LABELS e2e TIMEOUT 120)
  add_test(NAME web.daily COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/daily.js" "${MARBLE_WEB_OUT}")
  set_tests_properties(web.daily PROPERTIES LABELS e2e TIMEOUT 180)
  add_test(NAME web.phone COMMAND ${NODE} "${CMAKE_SOURCE_DIR}/tests/web/phone.js" "${MARBLE_WEB_OUT}"
                                  "${CMAKE_BINARY_DIR}")
  set_tests_properties(web.phone PROPERTIES LABELS e2e TIMEOUT 120)
endif()

# The minimal SDL2 program of bench/baseline as a page built the same way (same flags, shell and
# start-up script, its font preloaded), which `scripts/bench web` measures the game against.
set(MARBLE_WEB_BASELINE_OUT "${CMAKE_SOURCE_DIR}/build/web-baseline" CACHE PATH "where the baseline page goes")
add_executable(baseline_web "${CMAKE_SOURCE_DIR}/bench/baseline/Baseline.cpp")
target_link_libraries(baseline_web PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf marble_warnings)
target_compile_options(baseline_web PRIVATE ${MARBLE_WEB_FLAGS})
target_compile_definitions(baseline_web PRIVATE MARBLE_ASSET_DIR="/assets")
set_target_properties(baseline_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${MARBLE_WEB_BASELINE_OUT}")
add_dependencies(baseline_web assets)
target_link_options(baseline_web PRIVATE ${MARBLE_WEB_LINK} -sMINIFY_HTML=0 -sENVIRONMENT=web -lidbfs.js
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${MARBLE_ASSET_DIR}/fonts/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf")
