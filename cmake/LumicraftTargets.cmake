# Helpers shared by every directory's CMakeLists.txt.

# Sources of a directory tree: every .cpp, .c, .h and .ui below it. A sub-folder with a
# CMakeLists.txt of its own is a target of its own, so the walk stops there.
function(lumicraft_sources out_var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.ui)
    list(APPEND found ${dir_sources})
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
    foreach(child IN LISTS children)
      if(IS_DIRECTORY ${child} AND NOT EXISTS ${child}/CMakeLists.txt)
        lumicraft_sources(child_sources ${child})
        list(APPEND found ${child_sources})
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Precompiled Qt headers, so a two-core machine builds in minutes. They are made once per kind
# (core, gui, widgets) by a holder target and reused by every target of that kind: one precompiled
# header is about 160 MB, too much to keep one per target. Reuse needs the same Qt release macros
# and position-independent code, which every target here has; other macros may differ.
function(lumicraft_pch_holder kind out_var)
  set(holder lumicraft_pch_${kind})
  if(NOT TARGET ${holder})
    set(headers <QString> <QByteArray> <QList> <QVariant> <QMap> <QHash> <QDateTime> <QJsonObject>
                <QJsonArray> <QJsonValue> <QFile> <QDir> <QFileInfo> <QObject>
                <memory> <functional> <vector> <string>)
    set(libs Qt6::Core)
    if(kind STREQUAL "gui" OR kind STREQUAL "widgets")
      list(APPEND headers <QPainter> <QImage> <QColor> <QRectF> <QPointF> <QTransform>)
      list(APPEND libs Qt6::Gui)
    endif()
    if(kind STREQUAL "widgets")
      list(APPEND headers <QWidget>)
      list(APPEND libs Qt6::Widgets)
    endif()
    set(source ${PROJECT_BINARY_DIR}/${holder}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled ${kind} headers.\n")
    add_library(${holder} OBJECT ${source})
    set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF)
    target_link_libraries(${holder} PRIVATE ${libs})
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  set(${out_var} ${holder} PARENT_SCOPE)
endfunction()

function(lumicraft_precompile_qt target)
  set(options WIDGETS GUI)
  cmake_parse_arguments(PCH "${options}" "" "" ${ARGN})
  set(kind core)
  if(PCH_WIDGETS)
    set(kind widgets)
  elseif(PCH_GUI)
    set(kind gui)
  endif()
  lumicraft_pch_holder(${kind} holder)
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# Tests: lumicraft_add_test(NAME n SOURCES ... LIBS ... [APP Core|Gui|Widgets] [PROGRAM p] [SESSION_BUS]
#                            [ASAN_OPTIONS o ...])
# compiles a set of test sources (an object library named n, which takes target_* settings like
# any target). The sets of one area (tests/<dir>, or tests/lumicraft/<dir>) link into one test
# program, <Dir>Tests, made by lumicraft_add_test_programs(); a program runs alone with
# --gtest_filter. A set that registers a GoogleTest global environment, which would hold for every
# test of its program, names a program of its own with PROGRAM. A program's main creates the Qt
# application object its sets need (the widest of their APP kinds), on the offscreen platform.
# SESSION_BUS: ctest runs each test of the set's program under dbus-run-session, on a session bus of
# its own (the program then runs alone as "dbus-run-session -- <program>").
# ASAN_OPTIONS: in a sanitized build (LUMICRAFT_SANITIZE), the tests of the set's program run with
# these AddressSanitizer options after those of the run; each use says why its program needs them.
function(lumicraft_add_test)
  cmake_parse_arguments(T "SESSION_BUS" "NAME;APP;PROGRAM" "SOURCES;LIBS;ASAN_OPTIONS" ${ARGN})
  if(NOT T_APP)
    set(T_APP Core)
  endif()
  add_library(${T_NAME} OBJECT ${T_SOURCES})
  target_compile_definitions(${T_NAME} PRIVATE
    LUMICRAFT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMICRAFT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    LUMICRAFT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${T_NAME} PUBLIC ${T_LIBS} GTest::gtest GTest::gmock Qt6::Core)
  if(T_APP STREQUAL "Gui")
    target_link_libraries(${T_NAME} PUBLIC Qt6::Gui)
  elseif(T_APP STREQUAL "Widgets")
    target_link_libraries(${T_NAME} PUBLIC Qt6::Widgets)
  endif()
  lumicraft_precompile_qt(${T_NAME})

  set(program ${T_PROGRAM})
  if(NOT program)
    file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^lumicraft/" "" area "${area}")
    string(REGEX REPLACE "/.*" "" area "${area}")
    string(SUBSTRING "${area}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${area}" 1 -1 rest)
    set(program ${first}${rest}Tests)
  endif()
  set_property(GLOBAL APPEND PROPERTY LUMICRAFT_TEST_PROGRAMS ${program})
  set_property(GLOBAL APPEND PROPERTY LUMICRAFT_TEST_SETS_${program} ${T_NAME})
  set_property(GLOBAL APPEND PROPERTY LUMICRAFT_TEST_APPS_${program} ${T_APP})
  if(T_SESSION_BUS)
    set_property(GLOBAL APPEND PROPERTY LUMICRAFT_SESSION_BUS_PROGRAMS ${program})
  endif()
  if(T_ASAN_OPTIONS)
    set_property(GLOBAL APPEND PROPERTY LUMICRAFT_ASAN_OPTIONS_${program} ${T_ASAN_OPTIONS})
  endif()
  # Each test of a set that links the private CUPS server starts a server and printers of its own.
  if("testsupport_cups" IN_LIST T_LIBS)
    lumicraft_test_suites(suites ${T_SOURCES})
    set_property(GLOBAL APPEND PROPERTY LUMICRAFT_CUPS_TEST_SUITES_${program} ${suites})
  endif()
endfunction()

# The GoogleTest suites the sources define (TEST, TEST_F, TEST_P and TYPED_TEST, one a line).
function(lumicraft_test_suites out_var)
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(suites)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^(TYPED_)?TEST(_F|_P)?\\([A-Za-z0-9_]+,")
    list(TRANSFORM lines REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1")
    list(APPEND suites ${lines})
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out_var} ${suites} PARENT_SCOPE)
endfunction()

# The tests of those suites start before the others, so a full run does not end on a long test
# started late. ctest orders by the times it measured in earlier runs of the build, and by the
# COST set here for tests it has not timed yet.
function(lumicraft_start_cups_tests_first program)
  get_property(suites GLOBAL PROPERTY LUMICRAFT_CUPS_TEST_SUITES_${program})
  if(NOT suites)
    return()
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${program}_costs.cmake)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/CupsTestCosts.cmake.in ${script} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# The test programs, one per area, from the sets lumicraft_add_test() collected.
function(lumicraft_add_test_programs)
  get_property(programs GLOBAL PROPERTY LUMICRAFT_TEST_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  foreach(program IN LISTS programs)
    get_property(sets GLOBAL PROPERTY LUMICRAFT_TEST_SETS_${program})
    get_property(apps GLOBAL PROPERTY LUMICRAFT_TEST_APPS_${program})
    set(app Core)
    if("Widgets" IN_LIST apps)
      set(app Widgets)
    elseif("Gui" IN_LIST apps)
      set(app Gui)
    endif()
    add_executable(${program} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_compile_definitions(${program} PRIVATE LUMICRAFT_TEST_APP_${app})
    target_link_libraries(${program} PRIVATE ${sets} Qt6::${app})
    set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    add_dependencies(${program} lumicraft_modules)
    get_property(bus_programs GLOBAL PROPERTY LUMICRAFT_SESSION_BUS_PROGRAMS)
    if(program IN_LIST bus_programs)
      # GoogleTest's discovery and every test command start with the program's emulator.
      set_target_properties(${program} PROPERTIES CROSSCOMPILING_EMULATOR "dbus-run-session;--")
    endif()
    set(sanitizer_environment)
    get_property(asan_options GLOBAL PROPERTY LUMICRAFT_ASAN_OPTIONS_${program})
    if(LUMICRAFT_SANITIZE AND asan_options)
      list(JOIN asan_options ":" asan_options)
      set(sanitizer_environment ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=path_list_append:${asan_options}")
    endif()
    # Each test carries its program's name as a label (ctest -L, as scripts/sanitize selects). A
    # case of a table is named by its position or its given name, never by its value's printed
    # bytes: those hold a struct's uninitialised padding, so names changed from build to build and
    # two cases could take one name, leaving one of them unlisted and unrun.
    gtest_discover_tests(${program}
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS ${program}
        ${sanitizer_environment})
    lumicraft_start_cups_tests_first(${program})
  endforeach()
endfunction()

# Adds every immediate sub-directory of the current one that has a CMakeLists.txt.
function(lumicraft_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A library built from every source below the given directories:
# lumicraft_library(NAME n TYPE SHARED|STATIC DIRS ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [GUI|WIDGETS|PLAIN])
# A library whose directories hold no source yet still builds, from an empty generated unit.
function(lumicraft_library)
  cmake_parse_arguments(L "GUI;WIDGETS;PLAIN" "NAME;TYPE" "DIRS;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDE_DIRS" ${ARGN})
  lumicraft_sources(sources ${L_DIRS})
  list(FILTER sources INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT sources)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${L_NAME}_empty.cpp)
    file(WRITE ${empty} "// ${L_NAME} has no code yet.\n")
    set(sources ${empty})
  endif()
  lumicraft_sources(headers ${L_DIRS})
  list(FILTER headers INCLUDE REGEX "\\.(h|ui)$")
  add_library(${L_NAME} ${L_TYPE} ${sources} ${headers})
  if(L_INCLUDE_DIRS)
    target_include_directories(${L_NAME} PUBLIC ${L_INCLUDE_DIRS})
  else()
    target_include_directories(${L_NAME} PUBLIC ${L_DIRS})
  endif()
  target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  if(L_PLAIN)
    # Plain C++ without Qt.
    set_target_properties(${L_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    target_precompile_headers(${L_NAME} PRIVATE <string> <vector> <memory> <map>)
  elseif(L_WIDGETS)
    lumicraft_precompile_qt(${L_NAME} WIDGETS)
  elseif(L_GUI)
    lumicraft_precompile_qt(${L_NAME} GUI)
  else()
    lumicraft_precompile_qt(${L_NAME})
  endif()
endfunction()

# Sizes the unity batches of every target below a directory: at most 8 sources a unit, and the
# units of one target about equal (9 sources make units of 5 and 4, not 8 and 1).
function(lumicraft_size_unity_batches dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|c)$")
    list(LENGTH sources count)
    if(count GREATER 0)
      math(EXPR units "(${count} + 7) / 8")
      math(EXPR size "(${count} + ${units} - 1) / ${units}")
      set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    lumicraft_size_unity_batches(${child})
  endforeach()
endfunction()

# A program that draws pictures for people to look at (scripts/screenshots runs it). It is built
# only when asked, through the lumicraft_pictures target, never by a plain build.
function(lumicraft_add_picture_program name)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_dependencies(lumicraft_pictures ${name} lumicraft_modules)
endfunction()

# A module: a library loaded when first used (WNModuleLoader), so that start-up neither maps nor
# relocates it and what it links.
# lumicraft_add_module(name SOURCES ... [INCLUDE_DIRS ...] [LIBS ...])
# INCLUDE_DIRS name where the interface it implements is declared; the module links none of our
# static libraries (it would hold copies of them). It is built into lib/ beside our shared
# libraries, and installed into lib/lumicraft: the loader's run path in either tree (Basekit's).
# The lumicraft_modules target builds them all.
function(lumicraft_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;INCLUDE_DIRS;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_include_directories(${name} PRIVATE ${M_INCLUDE_DIRS} ${PROJECT_SOURCE_DIR}/Basekit/Classes/Utility)
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${name} LIBRARY DESTINATION lib/lumicraft)
  add_dependencies(lumicraft_modules ${name})
endfunction()

# A program that loads modules: they are built with it. Once installed, its run path names our
# shared libraries' folder (lib).
function(lumicraft_loads_modules target)
  add_dependencies(${target} lumicraft_modules)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
endfunction()
