# Helpers shared by every subsystem folder.

# Precompiled headers: the standard headers that most files include, parsed once for all the
# libraries (corvantis_library) and once, with GoogleTest, for all the test executables
# (corvantis_tests) instead of once in every batch of every target. A batch of the libraries
# compiles in about two fifths less processor time. On with clang, which scripts/test compiles
# with. A precompiled header holds the path of its build folder, and what is compiled with it
# then hits the compiler cache only in its own checkout: GCC builds, which share the cache
# between checkouts, leave it off unless asked.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(corvantis_pch_default ON)
else()
  set(corvantis_pch_default OFF)
endif()
option(CORVANTIS_PCH "Compile the libraries and the tests with precompiled standard headers" ${corvantis_pch_default})
set(CORVANTIS_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <set> <sstream> <string> <vector>)
# Without the times of its files, which clang writes into a precompiled header by default: the
# header made again is the same, and so is the compiler cache's key of every file compiled with it.
function(corvantis_pch_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()
# The compiler takes a precompiled header only with the options it was made with: the
# libraries' is made beside a translation unit of nothing, compiled as the first library is
# (after every option of the whole build is set); tests/ makes the tests'.
function(corvantis_library_pch name)
  if(NOT TARGET corvantis_library_pch)
    add_library(corvantis_library_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    target_precompile_headers(corvantis_library_pch PRIVATE ${CORVANTIS_PCH_HEADERS})
    corvantis_pch_options(corvantis_library_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM corvantis_library_pch)
endfunction()

# The tiers of the libraries, lowest first. A library links only libraries of its own tier and
# of the tiers below (tests/floors/check_floors.py fails otherwise):
#   platform     the only code that speaks to the system's libraries
#   foundation   geometry, strings, value lists, files: what every library may use
#   model        time, the bodies, places, projections, equipment: computed, never drawn
#   drawing      the OpenGL drawer and what draws on it without the toolkit, the situation
#                model with its layers and selections among them
#   toolkit      the class library and its controls, the internet object
#   features     what the user sees and works with, built on the toolkit
#   application  the programs' shells
set(CORVANTIS_TIERS platform foundation model drawing toolkit features application)

# corvantis_tier(TARGET TIER DESCRIPTION): gives a library its tier and what it holds (the Floors
# table's prose: runs of white space become one space).
function(corvantis_tier target tier description)
  list(JOIN CORVANTIS_TIERS ", " tiers)
  if(NOT tier IN_LIST CORVANTIS_TIERS)
    message(FATAL_ERROR "${target}: TIER must be one of ${tiers}, not \"${tier}\"")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" " " description "${description}")
  string(STRIP "${description}" description)
  if(description STREQUAL "")
    message(FATAL_ERROR "${target}: DESCRIPTION must say what the library holds")
  endif()
  set_target_properties(${target} PROPERTIES CORVANTIS_TIER ${tier})
  set_property(TARGET ${target} PROPERTY CORVANTIS_DESCRIPTION "${description}")
endfunction()

# corvantis_library(NAME TIER tier DESCRIPTION text [FOLDERS folder...] [LINKS library...]): a
# static library from the .cpp files of the listed folders, relative to the folder of the
# calling CMakeLists.txt ("." or no FOLDERS for that folder itself; a subfolder only when
# listed), so that adding a file needs no edit here. Every library includes from the project
# root and links LINKS publicly. TIER is one of CORVANTIS_TIERS; DESCRIPTION says what the
# library holds, for the README's Floors table.
function(corvantis_library name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "TIER;DESCRIPTION" "FOLDERS;LINKS")
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "corvantis_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT L_TIER)
    list(JOIN CORVANTIS_TIERS ", " tiers)
    message(FATAL_ERROR "corvantis_library(${name}): TIER is missing (one of ${tiers})")
  endif()
  set(patterns "")
  if(L_FOLDERS)
    foreach(folder ${L_FOLDERS})
      if(folder STREQUAL ".")
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
      else()
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
      endif()
    endforeach()
  else()
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(CORVANTIS_PCH)
      corvantis_library_pch(${name})
    endif()
    if(L_LINKS)
      target_link_libraries(${name} PUBLIC ${L_LINKS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(L_LINKS)
      target_link_libraries(${name} INTERFACE ${L_LINKS})
    endif()
  endif()
  corvantis_tier(${name} "${L_TIER}" "${L_DESCRIPTION}")
endfunction()

# corvantis_tests(NAME DIR [LIBS ...]): one GoogleTest executable from the *Test.cpp files
# of one tests folder, registered with CTest suite by suite (corvantis_test_suites).
# Benchmarks (*Benchmark.cpp) in the same folder become NAME_benchmark, built but never run
# by CTest.
function(corvantis_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(sources)
    file(GLOB helpers CONFIGURE_DEPENDS ${dir}/*Fixture.cpp)
    add_executable(${name} ${sources} ${helpers})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest corvantis_test_main)
    # The tests find the checkout at run time (testsupport::SourceFolder), not through a
    # define: a path compiled in would give every checkout its own compiler-cache entries.
    corvantis_test_code(${name})
    if(CORVANTIS_PCH)
      target_precompile_headers(${name} REUSE_FROM corvantis_test_main)
    endif()
    corvantis_test_suites(${name})
  endif()
  if(CORVANTIS_BENCHMARKS)
    file(GLOB benches CONFIGURE_DEPENDS ${dir}/*Benchmark.cpp)
    if(benches)
      add_executable(${name}_benchmark ${benches})
      target_link_libraries(${name}_benchmark PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
      target_compile_definitions(${name}_benchmark PRIVATE CORVANTIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    endif()
  endif()
endfunction()

# corvantis_test_code(TARGET): compiles TARGET as the tests' own code. It is optimized for
# debugging: it compiles in about half the time of -O2, and the suite spends its time in the
# libraries, which keep the build's level. clang's -Og is its -O1, which costs twice the time
# of -O0 on the tests' generated code; GCC's -O0 costs more than its -Og. Position-independent
# as an executable is, whatever the target's type: the test executables share one precompiled
# header (tests/CMakeLists.txt), which the compiler takes only with the options it was made with.
function(corvantis_test_code target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
endfunction()

# corvantis_test_suites(TARGET): one CTest test a GoogleTest suite of TARGET, named
# "TARGET:Suite", that runs the suite's tests in one process (--gtest_filter=Suite.*). A
# process a test costs more than most tests: the start-up of an executable that loads the
# system's libraries, and a drawing test's first OpenGL context. The suites are listed after
# each link (cmake/TestSuites.cmake). A suite's time limit is five minutes for its first test
# and half a minute for each further one; GoogleTest's output names every test that failed.
set(CORVANTIS_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)
function(corvantis_test_suites target)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_TARGET=${target}
            -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D CTEST_FILE=${ctest_file}
            -D TEST_TIMEOUT=300 -D TEST_TIMEOUT_STEP=30 -P ${CORVANTIS_TEST_SUITES_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Batched compiling: each target's .cpp files are compiled up to CORVANTIS_UNITY_BATCH at a
# time, as one translation unit that includes them, so that the system and GoogleTest headers
# are parsed and their inline code compiled once a batch instead of once a file. Files that
# define a file-local name (an anonymous-namespace helper or constant) which another file of
# the target sees with another meaning go to different batches: cmake/unity_batches.py packs
# them. CMake's own unity build writes absolute paths into its batch files, which would give
# every checkout its own entries in the shared compiler cache; these batches include their
# files by their path from the project root, so that two checkouts compile the same text. A
# file that needs a translation unit of its own keeps it with the source property
# SKIP_UNITY_BUILD_INCLUSION.
option(CORVANTIS_UNITY "Compile each target's sources in batches" ON)
set(CORVANTIS_UNITY_BATCH 8 CACHE STRING "Source files a batch when CORVANTIS_UNITY is on")

# The targets of a folder and of the folders below it, into the global property
# CORVANTIS_UNITY_TARGETS. The fuzz drivers' instrumented copies of the libraries are batched
# too: compiled one file at a time, the copies the program's drivers need took about three
# times as long.
function(corvantis_collect_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      set_property(GLOBAL APPEND PROPERTY CORVANTIS_UNITY_TARGETS ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    corvantis_collect_targets(${folder})
  endforeach()
endfunction()

# corvantis_unity_builds(): batches every target's sources; called once, after every target
# is defined.
function(corvantis_unity_builds)
  if(NOT CORVANTIS_UNITY)
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "Python 3 not found: every source file compiled on its own")
    return()
  endif()
  corvantis_collect_targets(${PROJECT_SOURCE_DIR})
  get_property(targets GLOBAL PROPERTY CORVANTIS_UNITY_TARGETS)
  set(target_table "")
  foreach(target ${targets})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(kept "")
    set(batched "")
    foreach(source ${sources})
      set(path ${source})
      if(NOT source MATCHES "\\$<" AND NOT IS_ABSOLUTE ${source})
        set(path ${dir}/${source})
      endif()
      set(batchable FALSE)
      if(path MATCHES "\\.cpp$" AND NOT path MATCHES "\\$<" AND EXISTS ${path})
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE in_tree)
        get_source_file_property(skip ${path} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
        if(in_tree AND NOT skip)
          set(batchable TRUE)
        endif()
      endif()
      if(batchable)
        list(APPEND batched ${path})
      else()
        list(APPEND kept ${path})
      endif()
    endforeach()
    # A fixture added to a target that its folder's files already hold is compiled once.
    list(REMOVE_DUPLICATES batched)
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    set_property(GLOBAL PROPERTY CORVANTIS_UNITY_KEPT_${target} "${kept}")
    get_target_property(folders ${target} INCLUDE_DIRECTORIES)
    set(plain_folders "")
    foreach(folder ${folders})
      if(NOT folder MATCHES "\\$<" AND IS_ABSOLUTE ${folder})
        list(APPEND plain_folders ${folder})
      endif()
    endforeach()
    string(APPEND target_table "${target}\t${CORVANTIS_UNITY_BATCH}\t${plain_folders}\t${batched}\n")
  endforeach()
  set(unity_dir ${CMAKE_BINARY_DIR}/unity)
  file(CONFIGURE OUTPUT ${unity_dir}/targets.tsv CONTENT "${target_table}" @ONLY)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py
            ${unity_dir}/targets.tsv ${unity_dir}/batches.tsv ${PROJECT_SOURCE_DIR}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake/unity_batches.py failed; configure with -DCORVANTIS_UNITY=OFF to compile every file on its own")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py)
  file(STRINGS ${unity_dir}/batches.tsv lines)
  foreach(line ${lines})
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 target)
    list(GET fields 1 index)
    list(SUBLIST fields 2 -1 files)
    set(content "")
    foreach(path ${files})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch ${unity_dir}/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
    set_property(GLOBAL APPEND PROPERTY CORVANTIS_UNITY_KEPT_${target} ${batch})
    set_property(GLOBAL APPEND PROPERTY CORVANTIS_UNITY_BATCHED ${target})
  endforeach()
  get_property(batched_targets GLOBAL PROPERTY CORVANTIS_UNITY_BATCHED)
  list(REMOVE_DUPLICATES batched_targets)
  foreach(target ${batched_targets})
    get_property(sources GLOBAL PROPERTY CORVANTIS_UNITY_KEPT_${target})
    # The files as written stay known to the checks that read a target's own sources.
    get_target_property(unbatched ${target} SOURCES)
    set_property(TARGET ${target} PROPERTY CORVANTIS_UNBATCHED_SOURCES ${unbatched})
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
    # The batches include their files by their path from the project root.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    # GCC takes an included file's types for a header's, and warns of every member whose
    # type is the file's own, from its anonymous namespace: true of one file, not of the batch.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endforeach()
endfunction()
