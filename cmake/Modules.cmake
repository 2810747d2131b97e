# Every module is a static library built from the .cpp files of its folder, so a new file needs
# no CMake edit and a half-finished module never breaks the build of one that does not need it.
function(parkade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # g++ 12 reports -Wrestrict inside libstdc++'s string and vector code at -O2 and above
  # (GCC bug 105329 and relatives): false alarms that would fail warnings-as-errors builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(PARKADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Each module's headers are reached through an include root of its own that holds one link, to
# the module's folder at its place in the tree (build/include/engine_core/engine/core ->
# engine/core), so includes keep their "engine/core/x.h" form. A target gets its own root and the
# roots of the modules it links publicly, and nothing else: an include across an edge the build
# does not declare (engine -> game, game -> app, ...) fails to compile. A folder that holds another
# module's folder (render_backend/gl) is linked entry by entry, leaving that folder out.
# parkade_expose(target PUBLIC|INTERFACE folder-in-tree [SKIP subfolder...])
function(parkade_expose target scope dir)
  cmake_parse_arguments(E "" "" "SKIP" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(link ${root}/${dir})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  # Only links are ever removed here, never what they point to.
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} old)
    if(E_SKIP OR NOT old STREQUAL ${PROJECT_SOURCE_DIR}/${dir})
      file(REMOVE ${link})
    endif()
  elseif(IS_DIRECTORY ${link})
    file(GLOB old LIST_DIRECTORIES true ${link}/*)
    foreach(entry ${old})
      if(IS_SYMLINK ${entry})
        file(REMOVE ${entry})
      endif()
    endforeach()
    if(NOT E_SKIP)
      file(REMOVE_RECURSE ${link})
    endif()
  endif()
  if(E_SKIP)
    file(MAKE_DIRECTORY ${link})
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${dir}
         ${PROJECT_SOURCE_DIR}/${dir}/*)
    list(REMOVE_ITEM entries ${E_SKIP})
    foreach(entry ${entries})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir}/${entry} ${link}/${entry} SYMBOLIC)
    endforeach()
  elseif(NOT EXISTS ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The sanitizer build is unoptimised so that it compiles quickly, but its tests then spend most
# of their time in the vector math, the runtime, interface layout, physics and the car: the
# modules named in PARKADE_FAST_MODULES are compiled at -O1 whatever the build type (the slowest
# tests run twice as fast for a few seconds more of compiling).
set(PARKADE_FAST_MODULES "" CACHE STRING "Modules compiled at -O1 in any build type")

# parkade_module(NAME DIR folder DEPS a b c PRIVATE_DEPS x y)
function(parkade_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.cpp)
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    parkade_expose(${name} PUBLIC ${dir})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    parkade_warnings(${name})
    if(name IN_LIST PARKADE_FAST_MODULES)
      target_compile_options(${name} PRIVATE -O1)
    endif()
  else()
    add_library(${name} INTERFACE)
    parkade_expose(${name} INTERFACE ${dir})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# parkade_test(NAME DIR folder DEPS ... [COST n]) : one gtest executable registered with CTest.
function(parkade_test name)
  cmake_parse_arguments(T "" "DIR;COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_tree GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PARKADE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  parkade_warnings(${name})
  parkade_test_pch(${name})
  # Test files compile eight to a unit: most of a test file's time is generating the same
  # GoogleTest and library code again. Names local to a test file (its anonymous namespace) must
  # therefore differ from those of the other files of its folder.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # COST: ctest starts costly tests first, so that on two cores the longest one runs beside the
  # others instead of alone at the end.
  set(props ENVIRONMENT "PARKADE_CONTENT=${PROJECT_SOURCE_DIR}/content")
  if(T_COST)
    list(APPEND props COST ${T_COST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
