# Helpers shared by every subsystem folder.
#
# corvantis_library(NAME DIR [DEPS ...]): a static library from the .cpp files of one
# folder (not its subfolders), so that adding a file needs no edit here.
function(corvantis_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARGN)
      target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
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
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
  if(CORVANTIS_BENCHMARKS)
    file(GLOB benches CONFIGURE_DEPENDS ${dir}/*Benchmark.cpp)
    if(benches)
      add_executable(${name}_benchmark ${benches})
      target_link_libraries(${name}_benchmark PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
    endif()
  endif()
endfunction()

include(GoogleTest)
