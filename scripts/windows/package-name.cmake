# Prints the packages' file name, without its extension, as a build's CPack configuration
# gives it (the project's name, version and system, as CMake has them):
#
#   cmake -D config=<build>/CPackConfig.cmake -P package-name.cmake
include(${config})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${CPACK_PACKAGE_FILE_NAME}")
