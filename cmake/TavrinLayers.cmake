# Helpers shared by the layer folders, the tests and the benchmarks.

# The source folders from the bottom layer up; the tests mirror them. A folder
# is built once it has its own CMakeLists.txt.
set(TAVRIN_LAYERS
  compat/kernel
  compat/registry
  compat/gdi
  compat/user
  compat/mfc
  compat/linguistic
  compat/pdfdriver
  core
  textengine
  text
  av/model
  av/layout
  av/editing
  spelling
  platform/windows
  app/windows
)

# Adds each listed folder that has a CMakeLists.txt, in the order given.
function(tavrin_add_layers)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# tavrin_library(<name> LINKS <libs...> [EXCLUDE <files...>])
# One static library made of every .cpp of the calling folder and its sub-folders
# (but the files excluded, such as a program's main.cpp, given relative to the
# folder). The sub-folders are rooms of one layer, not layers: their headers are
# found by bare name from anywhere in the layer and from the layers above it; a
# layer sees only the headers of the layers it links.
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    message(STATUS "${name}: no sources yet, not built")
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  tavrin_header_folders(folders ${headers})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" ${folders})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# tavrin_header_folders(<out> <headers...>): the folders that hold the headers.
function(tavrin_header_folders out)
  set(folders "")
  foreach(header IN LISTS ARGN)
    get_filename_component(folder "${header}" DIRECTORY)
    list(APPEND folders "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# tavrin_test(<name> LINKS <libs...> [ALONE <gtest filters...>])
# One GoogleTest executable made of every .cpp of the calling test folder and its
# sub-folders, which mirror the rooms of the layer it tests. The tests each ALONE
# filter names run as a CTest entry of their own (<name>.<filter>), the rest as
# the entry <name>: ctest -j runs the long ones side by side.
function(tavrin_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;ALONE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no sources yet, not built")
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  tavrin_header_folders(folders ${headers})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" ${folders} "${PROJECT_SOURCE_DIR}/tests/support")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock tavrin_test_support)
  # Fixtures in the source tree are found through this, never through __FILE__
  # (a compiler cache may record relative source paths).
  target_compile_definitions(${name} PRIVATE TAVRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # One CTest entry per executable: each starts a QGuiApplication once, not once per case.
  set(rest "")
  if(ARG_ALONE)
    list(JOIN ARG_ALONE ":" alone)
    set(rest "--gtest_filter=-${alone}")
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${rest})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  foreach(filter IN LISTS ARG_ALONE)
    add_test(NAME ${name}.${filter} COMMAND ${name} --gtest_brief=1 --gtest_filter=${filter})
    set_tests_properties(${name}.${filter} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# tavrin_copy_program_data(<target>)
# Copies the program data shipped in resources/ (the Data folder with its
# Resources string lists) beside a program, so the build tree runs as installed.
function(tavrin_copy_program_data target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            "${PROJECT_SOURCE_DIR}/resources/Data" "$<TARGET_FILE_DIR:${target}>/Data")
endfunction()
