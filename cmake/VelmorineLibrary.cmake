# One static library per source folder. Sources are collected from the folder
# (and its subfolders), so adding a file needs no edit here; a subfolder with
# a CMakeLists.txt of its own (a subsystem's ui/) is its own library and is
# left out.
function(velmorine_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE nested_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested ${nested_lists})
    get_filename_component(nested_dir ${nested} DIRECTORY)
    foreach(source ${sources})
      string(FIND "${source}" "${nested_dir}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  # Headers are listed too, so moc sees every Q_OBJECT header.
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
  endif()
endfunction()

# GoogleTest files (*Test.cpp) of one test folder become one executable;
# Qt Test files (*QTest.cpp) become one executable each. A nested folder
# (fileops/ui) names its executables with an underscore (fileops_ui_tests).
function(velmorine_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" prefix ${folder})
  file(GLOB gtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Test.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*QTest.cpp)
  if(qtests)
    list(REMOVE_ITEM gtests ${qtests})
  endif()
  if(gtests)
    set(exe ${prefix}_tests)
    add_executable(${exe} ${gtests})
    target_link_libraries(${exe} PRIVATE velmorine_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endif()
  foreach(qt ${qtests})
    get_filename_component(base ${qt} NAME_WE)
    set(exe ${prefix}_${base})
    add_executable(${exe} ${qt})
    target_link_libraries(${exe} PRIVATE velmorine_test_support_qt ${ARG_DEPS} Qt6::Test)
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
endfunction()
