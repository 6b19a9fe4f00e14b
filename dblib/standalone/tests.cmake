# The tests of the standalone build. Each list names its files one per line:
# a portable test joins the Windows build with one more line here. (Tests that
# need POSIX, such as ones that fork, stay in the Linux tree only.)
set(CW_TESTS_DIR ${CW_ROOT}/tests)

# The engine on memory files, faulty files and the system's files.
set(CW_ENGINE_TEST_SOURCES
  dblib/hash_test.cpp
  dblib/layout_test.cpp
  dblib/engine_test.cpp
  dblib/worked_layout_test.cpp
  dblib/cachedfile_test.cpp
  dblib/model_test.cpp
  dblib/damage_test.cpp
  dblib/fault_test.cpp
  dblib/faultyopener.cpp
  dblib/systemfile_test.cpp
  dblib/crash_test.cpp
  dblib/crashopener.cpp
  dblib/storescenarios.cpp
  dblib/freespace_damage_test.cpp
  dblib/journalfile_test.cpp
)
# The seven exports through the shared library.
set(CW_LIBRARY_TEST_SOURCES
  dblib/exports_test.cpp
)
if(WIN32)
  # The exports bound at run time with the editor's function-pointer types.
  list(APPEND CW_LIBRARY_TEST_SOURCES dblib_windows/binding_test.cpp)
endif()

enable_testing()
function(cw_standalone_gtest name)
  list(TRANSFORM ARGN PREPEND ${CW_TESTS_DIR}/)
  add_executable(${name} ${ARGN})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

cw_standalone_gtest(dblib_engine_tests ${CW_ENGINE_TEST_SOURCES})
target_link_libraries(dblib_engine_tests PRIVATE zelgdbm_engine GTest::gtest GTest::gtest_main)

cw_standalone_gtest(dblib_library_tests ${CW_LIBRARY_TEST_SOURCES})
target_link_libraries(dblib_library_tests PRIVATE zelgdbm zelgdbm_engine GTest::gtest
                      GTest::gtest_main)

# The public header and the seven calls from plain C. On Windows the test
# binds zelgdbm.dll by name at run time, as a Windows program would.
add_executable(dblib_c_test ${CW_TESTS_DIR}/dblib_c/plain_c_test.c)
set_target_properties(dblib_c_test PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
if(WIN32)
  target_include_directories(dblib_c_test PRIVATE ${CW_ROOT}/dblib/include)
  add_dependencies(dblib_c_test zelgdbm)
else()
  target_link_libraries(dblib_c_test PRIVATE zelgdbm)
  target_compile_definitions(dblib_c_test PRIVATE _POSIX_C_SOURCE=200809L)
endif()
add_test(NAME dblib_c_test COMMAND dblib_c_test)

# One fixed sequence of calls; scripts/test-windows compares the files it
# leaves from the Linux library and from each DLL.
add_executable(dblib_crosscheck ${CW_TESTS_DIR}/dblib_windows/crosscheck.c)
target_link_libraries(dblib_crosscheck PRIVATE zelgdbm)
set_target_properties(dblib_crosscheck PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
