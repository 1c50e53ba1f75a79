# The web game: app/web/main.cpp runs the frames from the browser's frame callback, and the
# page (our own shell) loads it with the content and the font packaged beside it.
set(QUILLMOOR_WEB_FONTS /usr/share/fonts/truetype/dejavu)
add_executable(quillmoor app/web/main.cpp)
target_compile_options(quillmoor PRIVATE ${QUILLMOOR_WARNINGS})
target_link_libraries(quillmoor PRIVATE quillmoor_app)
set_target_properties(quillmoor PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/shell.html;${CMAKE_SOURCE_DIR}/engine/platform/web/persistence.js;${CMAKE_SOURCE_DIR}/engine/platform/web/audio.js")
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
  "SHELL:--preload-file ${QUILLMOOR_WEB_FONTS}/DejaVuSans.ttf@${QUILLMOOR_WEB_FONTS}/DejaVuSans.ttf")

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
