# Dependencies of the web build (Emscripten). The toolchain brings its own C
# library, libc++, OpenGL ES 3 (WebGL 2) and OpenAL; the header-only libraries
# come from Debian's packages. The toolchain is given only their folders,
# through a staging folder of links: /usr/include as a whole would put the
# system's C library headers in front of the toolchain's own.
set(BULWARK_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${BULWARK_WEB_INCLUDE}")
foreach(dir fmt nlohmann glm stb fast_float)
  if(NOT IS_DIRECTORY "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${BULWARK_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

function(bulwark_header_library target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BULWARK_WEB_INCLUDE}")
endfunction()
bulwark_header_library(nlohmann_json::nlohmann_json)
bulwark_header_library(glm::glm)
bulwark_header_library(FastFloat::fast_float)
bulwark_header_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
# The engine includes stb's headers by their plain names.
set(STB_INCLUDE_DIR "${BULWARK_WEB_INCLUDE}/stb")

# The toolchain's libc++ offers coroutines as <experimental/coroutine> only
# (engine/routine/Coroutine.h picks it); its clang warns at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# zlib (the save code): the toolchain has it only as a port it would download,
# so the page builds Debian's zlib sources, which scripts/setup stages in
# build/deps/zlib. Same release as the desktop's zlib, so the same bytes.
set(BULWARK_ZLIB_SOURCE "${PROJECT_SOURCE_DIR}/build/deps/zlib" CACHE PATH "Debian's zlib sources for the web build")
if(NOT EXISTS "${BULWARK_ZLIB_SOURCE}/zlib.h")
  message(FATAL_ERROR "${BULWARK_ZLIB_SOURCE} holds no zlib sources: run scripts/setup")
endif()
set(zlib_sources adler32.c compress.c crc32.c deflate.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
list(TRANSFORM zlib_sources PREPEND "${BULWARK_ZLIB_SOURCE}/")
add_library(bulwark_web_zlib STATIC ${zlib_sources})
# zlib's own code, built as its makefile does; its warnings are not ours.
target_compile_options(bulwark_web_zlib PRIVATE -w)
target_include_directories(bulwark_web_zlib SYSTEM INTERFACE "${BULWARK_ZLIB_SOURCE}")
add_library(ZLIB::ZLIB ALIAS bulwark_web_zlib)
