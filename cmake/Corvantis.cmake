# Helpers shared by every subsystem folder.
#
# corvantis_library(NAME [FOLDERS folder...] [LINKS library...]): a static library from the
# .cpp files of the listed folders, relative to the folder of the calling CMakeLists.txt ("."
# or no FOLDERS for that folder itself; a subfolder only when listed), so that adding a file
# needs no edit here. Every library includes from the project root and links LINKS publicly.
function(corvantis_library name)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "corvantis_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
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
endfunction()

# corvantis_tests(NAME DIR [LIBS ...]): one GoogleTest executable from the *Test.cpp files
# of one tests folder, registered with CTest test by test. Benchmarks (*Benchmark.cpp)
# in the same folder become NAME_benchmark, built but never run by CTest.
function(corvantis_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(sources)
    file(GLOB helpers CONFIGURE_DEPENDS ${dir}/*Fixture.cpp)
    add_executable(${name} ${sources} ${helpers})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
      CORVANTIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      CORVANTIS_TEST_DIR="${dir}")
    # The tests' own code is optimized for debugging: it compiles in about half the time of
    # -O2, and the suite spends its time in the libraries, which keep the build's level.
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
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

include(GoogleTest)
