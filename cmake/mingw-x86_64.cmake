# Cross-compiling for 64-bit Windows with MinGW-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake ...
set(CW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CW_MINGW_ARCH AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
