# The floors of the build, written at the end of configuration for the check that no source
# includes a header of a library it does not link (tests/floors/check_floors.py).
#
# <build>/floors.txt holds the tiers, lowest first, on a line of their own
#   #tiers<TAB>platform|foundation|...
# and one line a project target:
#   target<TAB>type<TAB>folder of its CMakeLists<TAB>sources;...<TAB>links;...<TAB>kept out;...<TAB>tier<TAB>what it holds
# where the links are the target's own LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES as CMake
# holds them; the script follows them to each target's whole link closure. The folders kept
# out are the target's CORVANTIS_KEEPS_OUT: folders (from the project root) whose headers its
# files may not include even where its links would reach them, as the situation model keeps
# out the toolkit that its layers and selections link. The tier and what it holds are the
# library's TIER and DESCRIPTION (corvantis_library), empty for a target of no tier; the check
# writes the README's Floors table from them.

function(corvantis_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    corvantis_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(corvantis_write_floors)
  corvantis_collect_targets(${PROJECT_SOURCE_DIR} targets)
  string(REPLACE ";" "|" tiers "${CORVANTIS_TIERS}")
  set(text "#tiers\t${tiers}\n")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    # A clang build's fuzz drivers and their instrumented copies of the libraries: the copies'
    # floors are the libraries' own, checked on the libraries themselves.
    if(dir STREQUAL "${PROJECT_SOURCE_DIR}/tests/fuzz")
      continue()
    endif()
    # A batched target's own files, not the batches that include them.
    get_target_property(sources ${t} CORVANTIS_UNBATCHED_SOURCES)
    if(NOT sources)
      get_target_property(sources ${t} SOURCES)
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    get_target_property(interface_links ${t} INTERFACE_LINK_LIBRARIES)
    set(absolute "")
    if(sources)
      foreach(s ${sources})
        if(NOT IS_ABSOLUTE ${s})
          set(s ${dir}/${s})
        endif()
        list(APPEND absolute ${s})
      endforeach()
    endif()
    set(all_links "")
    foreach(l ${links} ${interface_links})
      if(l)
        list(APPEND all_links ${l})
      endif()
    endforeach()
    # Generator expressions hold ';' and '>' of their own: the script takes them apart.
    string(REPLACE ";" "|" all_links "${all_links}")
    string(REPLACE ";" "|" absolute "${absolute}")
    get_target_property(kept_out ${t} CORVANTIS_KEEPS_OUT)
    if(NOT kept_out)
      set(kept_out "")
    endif()
    string(REPLACE ";" "|" kept_out "${kept_out}")
    get_target_property(tier ${t} CORVANTIS_TIER)
    get_target_property(holds ${t} CORVANTIS_DESCRIPTION)
    if(NOT tier)
      set(tier "")
      set(holds "")
    endif()
    string(APPEND text "${t}\t${type}\t${dir}\t${absolute}\t${all_links}\t${kept_out}\t${tier}\t${holds}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/floors.txt "${text}")
endfunction()

# Written once every folder has defined its targets.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL corvantis_write_floors)

add_test(NAME floors_include_only_linked_libraries
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/floors/check_floors.py
    ${PROJECT_BINARY_DIR}/floors.txt ${PROJECT_SOURCE_DIR})
add_test(NAME floors_check_finds_strays
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/floors/check_floors_test.py)

# A constant of a foundation header is defined there only: a file that needs it includes the
# header rather than writing it out again (tests/floors/check_constants.py).
add_test(NAME floors_foundation_constants_defined_once
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/floors/check_constants.py
    ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/floors.txt)
add_test(NAME floors_constants_check_finds_copies
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/floors/check_constants_test.py)
