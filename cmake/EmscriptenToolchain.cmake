# Building the game for the web page with Debian's Emscripten (3.1.6): its own platform file,
# with what node 20 and the build machine need around it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node 20's fetch breaks Emscripten 3.1.6's loading of the .wasm; emcmake's own emulator flag is
# one node 20 refuses.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "node, for the tests built with em++" FORCE)
# The optimiser's JavaScript passes find acorn only through Debian's node module folder.
set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(GRAVLAN_TOOLKIT web CACHE STRING "The toolkit behind the form interface" FORCE)
# The game's runtime errors are C++ exceptions: WebAssembly's own, which Chromium and node 20 run.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
