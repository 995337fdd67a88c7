# Helpers shared by the folders' CMakeLists.

# Collects the .cpp/.h files under the given folders (relative to the current
# source folder); files named main.cpp belong to executables and are left out.
function(tw_collect out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tw_test(NAME name DIRS dir... LIBS lib... [X11])
# One test program per test folder; X11 tests carry the label x11 and are run
# under xvfb-run by scripts/test.
function(tw_test)
  cmake_parse_arguments(T "X11" "NAME" "DIRS;LIBS" ${ARGN})
  tw_collect(srcs ${T_DIRS})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE twtestmain ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_X11)
    set(labels x11)
    set(env "")
  else()
    set(labels unit)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env};TW_SOURCE_DIR=${CMAKE_SOURCE_DIR};TW_BIN_DIR=${CMAKE_BINARY_DIR}/bin" TIMEOUT 300)
endfunction()

# tw_library(NAME name TYPE STATIC|SHARED DIRS dir... LIBS lib...)
# A folder without sources yet gives an interface target, so that its users
# link unchanged once code arrives.
function(tw_library)
  cmake_parse_arguments(L "" "NAME;TYPE" "DIRS;LIBS" ${ARGN})
  tw_collect(srcs ${L_DIRS})
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${L_NAME} ${L_TYPE} ${srcs})
    target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_LIBS})
  endif()
endfunction()
