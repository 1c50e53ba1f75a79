# The web build's libraries: built for the browser by scripts/web/build-deps.sh into one prefix,
# presented under the names the desktop's pkg-config and find_package calls give them.
set(QUILLMOOR_WEB_PREFIX "$ENV{HOME}/.cache/quillmoor-web/prefix" CACHE PATH
  "Where scripts/web/build-deps.sh installed the web libraries")
if(NOT EXISTS "${QUILLMOOR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${QUILLMOOR_WEB_PREFIX}: run scripts/web/build-deps.sh")
endif()
set(QUILLMOOR_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QUILLMOOR_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Threads everywhere: the game runs worker threads, and every object shares the threaded
# memory. Routines whose await_suspend returns a handle need tail calls.
# clang 14 warns at every coroutine that its experimental support goes away; the shim is the
# answer here until the toolchain has <coroutine>.
add_compile_options(-pthread -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -mtail-call)
# <coroutine> for this libc++ (a shim over its experimental header).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/include)

set(_web_include ${QUILLMOOR_WEB_PREFIX}/include)
set(_web_lib ${QUILLMOOR_WEB_PREFIX}/lib)
function(quillmoor_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGV1}"
    INTERFACE_LINK_LIBRARIES "${ARGV2}")
endfunction()
quillmoor_web_library(Threads::Threads "" "")
quillmoor_web_library(PkgConfig::STB "${_web_include}" "")
quillmoor_web_library(PkgConfig::SDL2 "${_web_include};${_web_include}/SDL2" "${_web_lib}/libSDL2.a")
quillmoor_web_library(PkgConfig::SDL2_MIXER "${_web_include};${_web_include}/SDL2"
  "${_web_lib}/libSDL2_mixer.a")
quillmoor_web_library(PkgConfig::GLESV2 "" "")
quillmoor_web_library(PkgConfig::SQLITE3 "${_web_include}" "${_web_lib}/libsqlite3.a")
quillmoor_web_library(nlohmann_json::nlohmann_json "${_web_include}" "")
add_library(quillmoor_bullet INTERFACE)
target_include_directories(quillmoor_bullet SYSTEM INTERFACE ${_web_include}/bullet)
target_link_libraries(quillmoor_bullet INTERFACE ${_web_lib}/libBulletDynamics.a
  ${_web_lib}/libBulletCollision.a ${_web_lib}/libLinearMath.a)

# CMake knows no whole-archive linking for Emscripten; wasm-ld takes the GNU flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
