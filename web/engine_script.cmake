# Writes the engine script: the loader (web/engine.js) with the module's
# bytes in it as base64.
#
# Variables: LOADER, WASM, OUT.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)

file(READ ${LOADER} loader)
file(READ ${WASM} hex HEX)
base64_of_hex("${hex}" b64)
string(FIND "${loader}" "'@WASM@'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "engine_script.cmake: the loader has no '@WASM@'")
endif()
string(REPLACE "'@WASM@'" "'${b64}'" script "${loader}")
file(WRITE ${OUT}.new "${script}")
file(RENAME ${OUT}.new ${OUT})
