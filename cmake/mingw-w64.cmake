# Shared part of the MinGW-w64 toolchain files: set CW_MINGW_TRIPLET
# (i686-w64-mingw32 or x86_64-w64-mingw32), then include this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${CW_MINGW_ARCH})

# Debian ships each compiler in two thread models. The "posix" one has the
# full C++ thread library (std::mutex, which GoogleTest needs); its
# winpthread is linked statically like the C++ runtime (-static).
foreach(lang C CXX)
  if(lang STREQUAL "C")
    set(tool gcc)
  else()
    set(tool g++)
  endif()
  find_program(CW_MINGW_${lang} NAMES ${CW_MINGW_TRIPLET}-${tool}-posix ${CW_MINGW_TRIPLET}-${tool}
               REQUIRED)
  set(CMAKE_${lang}_COMPILER ${CW_MINGW_${lang}})
endforeach()
find_program(CMAKE_RC_COMPILER NAMES ${CW_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the programs through Wine when it is there.
find_program(CW_WINE NAMES wine)
if(CW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CW_WINE})
endif()
