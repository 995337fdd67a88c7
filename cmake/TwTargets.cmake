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
