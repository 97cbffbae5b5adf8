# Run by cpack (its External generator) after it has installed the program
# into its staging folder: makes the Windows installer from there with wixl.
# Configure found wixl and put it here (CMakeLists.txt).
if(NOT CPACK_NAMELIST_WIXL)
  message(FATAL_ERROR "wixl is missing: scripts/setup installs it (Debian package wixl), then configure again")
endif()

# The first version above this one: every installed version below it is
# replaced, every one from it up is newer.
string(REPLACE "." ";" parts "${CPACK_PACKAGE_VERSION}")
list(LENGTH parts count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "the installer needs a version of three numbers, not ${CPACK_PACKAGE_VERSION}")
endif()
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 build)
math(EXPR build "${build} + 1")
set(version_above "${major}.${minor}.${build}")

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
file(COPY_FILE "${CPACK_NAMELIST_ICON}" "${staging}/namelist.ico")
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
# wixl finds the files the source names relative to its working folder.
execute_process(
  COMMAND "${CPACK_NAMELIST_WIXL}" --arch x64 -o "${msi}"
    -D "Version=${CPACK_PACKAGE_VERSION}" -D "VersionAbove=${version_above}"
    -D "Manufacturer=${CPACK_PACKAGE_VENDOR}" -D "Summary=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
    "${CPACK_NAMELIST_WXS}"
  WORKING_DIRECTORY "${staging}"
  RESULT_VARIABLE failed
  ERROR_VARIABLE messages)
if(failed)
  message(FATAL_ERROR "wixl failed:\n${messages}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
