# dorva_add_tests(<prefix> <libraries...>)
# One GoogleTest program per *_test.cpp file in the calling folder. Files named
# *_x11_test.cpp need a display: their tests carry the label x11 and take
# the display lock, since they share the one server's root window, pointer
# and timing.
function(dorva_add_tests prefix)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${prefix}_${name} ${src})
    target_link_libraries(${prefix}_${name} PRIVATE ${ARGN} dorva_test_support GTest::gtest_main GTest::gmock)
    target_compile_definitions(${prefix}_${name} PRIVATE
      DORVA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      DORVA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(name MATCHES "_x11_test$")
      gtest_discover_tests(${prefix}_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS x11 RESOURCE_LOCK x11display)
    else()
      gtest_discover_tests(${prefix}_${name} DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()
