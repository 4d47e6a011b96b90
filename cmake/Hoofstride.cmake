# Helpers shared by every folder: one static library per source folder, one test
# executable per test folder, and the warning flags that apply to our own code only.

add_library(hs_warnings INTERFACE)
target_compile_options(hs_warnings INTERFACE -Wall -Wextra -Werror)

# hs_library(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder into a static library. The repository root is the
# include root, so headers are included as "engine/core/Event.h".
function(hs_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE hs_warnings)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# hs_test(<target> [DEPS <targets...>] [ENVIRONMENT <NAME=VALUE...>])
# Builds every .cpp of the calling folder into one GoogleTest executable and registers its
# tests with ctest, which runs them with the assets folder and any ENVIRONMENT given.
function(hs_test target)
    cmake_parse_arguments(ARG "" "" "DEPS;ENVIRONMENT" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()  # a test folder that has no tests yet
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                                            hs_warnings)
    set(environment "HOOFSTRIDE_ASSETS=${PROJECT_SOURCE_DIR}/assets" ${ARG_ENVIRONMENT})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt, so a new
# subsystem folder is picked up without touching its parent.
function(hs_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
