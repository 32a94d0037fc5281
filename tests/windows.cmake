# The Windows build's tests, cross-built and run through Wine (CMAKE_CROSSCOMPILING_EMULATOR):
# the unit tests on the in-memory desktop, and the backend contract on the Win32 backend.

# Debian's GoogleTest sources, built for Windows with the program.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The same unit tests as on Linux, less the two that read PNG references with libpng, which has
# no Windows build here; the decoder they test is the same code on both.
add_executable(unit_tests
  unit/fixed4_test.cpp
  unit/vb_timer_test.cpp
  unit/motion_test.cpp
  unit/texture_loader_test.cpp
  unit/layout_test.cpp
  unit/program_images_test.cpp
  unit/window_services_test.cpp
  unit/ogl_win_test.cpp
  unit/command_line_test.cpp
  unit/null_driver.cpp
  contract/contract_cases.cpp
  support/null_platform.cpp
)
target_include_directories(unit_tests PRIVATE support contract)
target_compile_definitions(unit_tests PRIVATE TELLUMBRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(unit_tests PRIVATE tellumbra_app gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
  PROPERTIES LABELS unit)

# The contract cases on the Win32 backend, with input through SendInput.
add_executable(win32_tests
  win32/win32_driver.cpp
  contract/contract_cases.cpp
)
target_include_directories(win32_tests PRIVATE support contract)
target_link_libraries(win32_tests PRIVATE tellumbra_app tellumbra_backend gtest_main)
gtest_discover_tests(win32_tests DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX "Win32/"
  PROPERTIES LABELS win32 RESOURCE_LOCK test_display TIMEOUT 120)
