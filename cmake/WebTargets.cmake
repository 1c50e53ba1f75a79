# The web game: app/web/main.cpp runs the frames from the browser's frame callback, and the
# page (our own shell) loads it with the content and the font packaged beside it.
set(QUILLMOOR_WEB_FONTS /usr/share/fonts/truetype/dejavu)
# The page carries only the font's Latin, punctuation and symbol glyphs (every text the game
# has): a tenth of the download of the whole font. Kerning and the other layout tables stay.
set(QUILLMOOR_WEB_FONT ${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf)
add_custom_command(OUTPUT ${QUILLMOOR_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND /usr/bin/python3 -m fontTools.subset ${QUILLMOOR_WEB_FONTS}/DejaVuSans.ttf
    "--unicodes=U+0020-024F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2200-22FF,U+25A0-25FF"
    "--layout-features=*" --no-hinting --output-file=${QUILLMOOR_WEB_FONT}
  DEPENDS ${QUILLMOOR_WEB_FONTS}/DejaVuSans.ttf
  COMMENT "Keeping the font's Latin glyphs for the page")
add_custom_target(quillmoor_web_font DEPENDS ${QUILLMOOR_WEB_FONT})
# Content changes must package the data again.
file(GLOB_RECURSE QUILLMOOR_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_executable(quillmoor app/web/main.cpp)
add_dependencies(quillmoor quillmoor_web_font)
target_compile_options(quillmoor PRIVATE ${QUILLMOOR_WARNINGS})
target_link_libraries(quillmoor PRIVATE quillmoor_app)
set_target_properties(quillmoor PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/shell.html;${CMAKE_SOURCE_DIR}/engine/platform/web/persistence.js;${CMAKE_SOURCE_DIR}/engine/platform/web/audio.js;${QUILLMOOR_WEB_FONT};${QUILLMOOR_WEB_CONTENT}")
target_link_options(quillmoor PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/engine/platform/web/shell.html" -sMINIFY_HTML=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # Growth costs shared-memory views a check on each access from script, not from wasm.
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sINITIAL_MEMORY=268435456
  -sPTHREAD_POOL_SIZE=4
  # SDL's audio calls these page functions; read from a file, as a "$" on the command line
  # would not survive CMake's link script.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/platform/web/library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/persistence.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/audio.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${QUILLMOOR_WEB_FONT}@${QUILLMOOR_WEB_FONTS}/DejaVuSans.ttf")

# What a browser installs the game with: the manifest at the build's root, the icons beside it
# (drawn by tools/textures: quillmoor-make-textures --app-icons engine/platform/web/icons).
set(QUILLMOOR_WEB_ICONS icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
configure_file(${CMAKE_SOURCE_DIR}/engine/platform/web/manifest.webmanifest
  ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
foreach(icon IN LISTS QUILLMOOR_WEB_ICONS)
  configure_file(${CMAKE_SOURCE_DIR}/engine/platform/web/icons/${icon}
    ${CMAKE_BINARY_DIR}/icons/${icon} COPYONLY)
endforeach()
# The service worker that keeps the build for offline starts, written after each link.
set(QUILLMOOR_WEB_SERVICE_WORKER ${CMAKE_SOURCE_DIR}/engine/platform/web/service-worker.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${QUILLMOOR_WEB_SERVICE_WORKER} -DDIR=${CMAKE_BINARY_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS quillmoor ${QUILLMOOR_WEB_SERVICE_WORKER} ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  COMMENT "Writing the service worker")
add_custom_target(quillmoor_service_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/service-worker.js)

# How our own code is optimised for the browser; Bullet's flags are in scripts/web/build-deps.sh.
# Measured with make bench-web: -flto here too gained nothing over LTO of Bullet alone and
# doubled the link, -msimd128 gained nothing (and would shut out browsers without wasm SIMD).
# Given at compile and link time: LTO and wasm-opt act at the link.
set(QUILLMOOR_WEB_OPT_FLAGS "-O3" CACHE STRING "Optimisation flags of the web build's own code")
foreach(target engine game quillmoor_app quillmoor)
  target_compile_options(${target} PRIVATE ${QUILLMOOR_WEB_OPT_FLAGS})
endforeach()
target_link_options(quillmoor PRIVATE ${QUILLMOOR_WEB_OPT_FLAGS})

# make bench-web's page: the desktop bench's field of cubes, played in chunks the page asks for
# (bench/web/PageChunks.cpp), so the driver can alternate them with the desktop side's.
add_executable(quillmoor_bench_chunks EXCLUDE_FROM_ALL bench/web/PhysicsChunks.cpp
  bench/web/PageChunks.cpp)
target_compile_options(quillmoor_bench_chunks PRIVATE ${QUILLMOOR_WARNINGS}
  ${QUILLMOOR_WEB_OPT_FLAGS})
target_include_directories(quillmoor_bench_chunks PRIVATE ${CMAKE_SOURCE_DIR}/bench
  ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(quillmoor_bench_chunks PRIVATE quillmoor_app)
set_target_properties(quillmoor_bench_chunks PROPERTIES OUTPUT_NAME chunks SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-web
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/bench/web/shell.html")
target_link_options(quillmoor_bench_chunks PRIVATE ${QUILLMOOR_WEB_OPT_FLAGS}
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/bench/web/shell.html" -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sINITIAL_MEMORY=268435456
  -sPTHREAD_POOL_SIZE=4 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
