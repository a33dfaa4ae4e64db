# Helpers so that each source folder declares its library and its tests in a few lines.

# qm_library(NAME qm_core DIR core [EXCLUDE subdir...] [EXCLUDE_FILES file...] DEPS qm_platform ...)
# Builds a static library from every .cpp below src/DIR (minus the excluded subfolders and
# files). DEPS must name exactly the game libraries the folder includes, as literal names:
# scripts/check_layers.py compares them with the includes.
function(qm_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "EXCLUDE;EXCLUDE_FILES;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${ARG_DIR}/${ex}/")
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE_FILES)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/${ex})
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE qm_options)
endfunction()

# qm_tests(NAME tests_core DIR core DEPS qm_core ...)
# One GoogleTest executable from every .cpp below tests/DIR, registered with CTest.
function(qm_tests)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main qm_options)
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QM_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content")
endfunction()
