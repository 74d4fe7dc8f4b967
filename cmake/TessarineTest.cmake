# tessarine_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [BUS] [KEYRING]
#                [KEYRING_WITHOUT_COLLECTION] [TIMEOUT <s>] [LANGUAGES <codes...>])
#
# With LANGUAGES, one test a language, <name>_<code>, each given its language as the first
# argument: the interface's language is set once a process.
#
# One QtTest executable per unit. Core tests link tessarine_core alone; GUI tests link
# tessarine_ui. Each test says which session bus it needs and gets exactly that, whatever the
# machine has installed: BUS, a private bus that can start no service; KEYRING, a private bus that
# can start the keyring only, with an isolated HOME and an unlocked throw-away gnome-keyring;
# KEYRING_WITHOUT_COLLECTION, the same keyring left for the bus to start, without a login
# collection and without a display for its prompts; none of these, no bus at all (never the
# contributor's own). None ever skips: without dbus the test fails.
set(TESSARINE_TEST_SUPPORT ${PROJECT_SOURCE_DIR}/tests/support)
# An address no bus answers at: the bus wrappers replace it with their own.
set(TESSARINE_TEST_NO_BUS "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null/no-session-bus")

# Parsing Qt's headers is most of a test's compile time, so every core test reuses one
# precompiled header and every widget test another. GCC refuses a precompiled header when a macro
# it saw is defined otherwise, and Qt's test library defines each folder's own paths
# (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR, used by QFINDTESTDATA only, which no test uses):
# they are undefined everywhere, and -Winvalid-pch makes any other mismatch an error rather than
# a silent full parse. The test's own definitions (TESSARINE_TEST_DATA and the rest) appear in no
# precompiled header, so they may differ.
set(TESSARINE_TEST_PCH_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR -Winvalid-pch)
function(tessarine_test_pch_target kind)
  set(pch tessarine_testpch_${kind})
  add_library(${pch} OBJECT EXCLUDE_FROM_ALL ${TESSARINE_TEST_SUPPORT}/testpch.cpp)
  target_link_libraries(${pch} PRIVATE tessarine_${kind} tessarine_options Qt6::Test)
  target_include_directories(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${pch} PRIVATE ${TESSARINE_TEST_PCH_OPTIONS})
  target_precompile_headers(${pch} PRIVATE ${TESSARINE_TEST_SUPPORT}/testpch.h)
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF TESSARINE_TEST_CODE ON)
endfunction()

function(tessarine_test_pch name gui)
  if(gui)
    set(kind ui)
  else()
    set(kind core)
  endif()
  target_compile_options(${name} PRIVATE ${TESSARINE_TEST_PCH_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM tessarine_testpch_${kind})
  # Tests include their own .moc, which leaves the file AUTOMOC adds empty or nearly so; with the
  # header, its compile would load the whole precompiled header: as long as a small test's.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(tessarine_test name)
  cmake_parse_arguments(T "GUI;BUS;KEYRING;KEYRING_WITHOUT_COLLECTION;SCREEN_READER" "TIMEOUT"
    "SOURCES;LIBS;LANGUAGES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES TESSARINE_TEST_CODE ON)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE tessarine_ui)
  else()
    target_link_libraries(${name} PRIVATE tessarine_core)
  endif()
  target_link_libraries(${name} PRIVATE tessarine_options Qt6::Test ${T_LIBS})
  tessarine_test_pch(${name} ${T_GUI})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TESSARINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSARINE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    $<$<BOOL:${T_GUI}>:TESSARINE_GRAB_DIR="${CMAKE_BINARY_DIR}/grabs">)

  if(T_SCREEN_READER)
    # The X11 platform beside an AT-SPI bus: the one where Qt sends accessibility events.
    set(cmd ${TESSARINE_TEST_SUPPORT}/with-screen-reader.sh $<TARGET_FILE:${name}>)
  elseif(T_KEYRING_WITHOUT_COLLECTION)
    set(cmd ${TESSARINE_TEST_SUPPORT}/with-keyring.sh --no-collection $<TARGET_FILE:${name}>)
  elseif(T_KEYRING)
    set(cmd ${TESSARINE_TEST_SUPPORT}/with-keyring.sh $<TARGET_FILE:${name}>)
  elseif(T_BUS)
    # A bus that can start no service: what a test puts on it is all there is.
    set(cmd ${TESSARINE_TEST_SUPPORT}/with-bus.sh $<TARGET_FILE:${name}>)
  else()
    set(cmd $<TARGET_FILE:${name}>)
  endif()
  set(tests)
  if(T_LANGUAGES)
    foreach(language ${T_LANGUAGES})
      add_test(NAME ${name}_${language} COMMAND ${cmd} ${language})
      list(APPEND tests ${name}_${language})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${cmd})
    set(tests ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 240)
  endif()
  # The interface's language and number forms are the sources' own (English) whatever the
  # machine's: a test of another language installs it itself.
  # One limit for a test: QtTest's own for each function (5 minutes) would cut a slow function
  # short on a busy machine although the whole test is well within its time.
  # A fresh build dir has no record of how long each test took: the tests given the longest
  # limits are the longest, and started first they no longer finish alone at the end.
  set_tests_properties(${tests} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    COST ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=;QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000;${TESSARINE_TEST_NO_BUS};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0;LSAN_OPTIONS=suppressions=${TESSARINE_TEST_SUPPORT}/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
